#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

class Rigidbody;
struct PhysicsShape;

/// How two touching materials' values are combined.
enum class PhysicsCombine { kAverage, kMinimum, kMultiply, kMaximum };

/// Surface of a collider; the combine mode of higher rank (average, minimum,
/// multiply, maximum) of the two touching materials wins.
struct PhysicsMaterial {
  static void Describe(Struct<PhysicsMaterial>& s);
  bool operator==(const PhysicsMaterial&) const = default;

  float friction = 0.6f;  ///< Coulomb factor, 0 slides, 1 grips hard
  float bounciness = 0;   ///< restitution, 0 to 1
  PhysicsCombine frictionCombine = PhysicsCombine::kAverage;
  PhysicsCombine bounceCombine = PhysicsCombine::kAverage;
};

/// One point where two colliders touch, in world space.
struct ContactPoint {
  Vec3 point{0};
  Vec3 normal{0};        ///< points from the other collider towards this one
  float separation = 0;  ///< metres, negative when they overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// What an object's collision hooks get: the other side, seen from this one.
struct Collision {
  Collider* collider = nullptr;    ///< the other collider
  Rigidbody* rigidbody = nullptr;  ///< the other body; null for a static collider
  Vec3 relativeVelocity{0};        ///< metres a second, the other's minus this one's
  Vec3 impulse{0};                 ///< newton seconds over the step, on this side
  std::vector<ContactPoint> contacts;

  SceneObject& object() const;
};

/// A shape that bodies touch. Under a Rigidbody (on its object or an object
/// below) it moves with that body and its children follow moved children;
/// otherwise it is static. A trigger touches nothing and reports overlaps.
class Collider : public Component {
 public:
  /// The fields every shape shares; each shape's Describe starts with it.
  template <class T>
  static void DescribeCommon(Type<T>& type) {
    type.Property("isTrigger", &Collider::isTrigger, &Collider::SetTrigger)
        .Property("center", &Collider::center, &Collider::SetCenter)
        .Property("material", &Collider::material, &Collider::SetMaterial);
  }
  ~Collider() override;

  /// The nearest enabled body on this object or above; null for a static collider.
  Rigidbody* attachedRigidbody() const;
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  PhysicsMaterial material() const { return material_; }
  void SetMaterial(PhysicsMaterial material);
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center);
  /// The point of this collider nearest `point`, by its bounds.
  Vec3 ClosestPointOnBounds(Vec3 point) const;
  /// World bounds, min and max.
  std::pair<Vec3, Vec3> bounds() const;
  /// A body this collider never meets: the body's parts pass through it, its
  /// wheels do not stand on it and its triggers do not see it. For a static
  /// stand-in that copies a parked body's shape. Null: none.
  Rigidbody* ignoredBody() const;
  void SetIgnoredBody(Rigidbody* body);

  /// The shape as Bullet will be told it, in the collider's own frame (the
  /// centre not applied), unscaled.
  virtual PhysicsShape shape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// Tells the world the shape changed.
  void Changed();

 private:
  friend class Physics;
  friend struct PhysicsAccess;
  bool isTrigger_ = false;
  PhysicsMaterial material_;
  Vec3 center_{0};
  Ref<Rigidbody> ignoredBody_;
  void* record_ = nullptr;  ///< the world's own data while it is in a world
};

/// A box of `size` metres.
class BoxCollider : public Collider {
 public:
  static void Describe(Type<BoxCollider>& type);
  Vec3 size() const { return size_; }
  void SetSize(Vec3 size);
  PhysicsShape shape() const override;

 private:
  Vec3 size_{1};
};

class SphereCollider : public Collider {
 public:
  static void Describe(Type<SphereCollider>& type);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  PhysicsShape shape() const override;

 private:
  float radius_ = 0.5f;  ///< metres
};

/// A cylinder with round ends along one local axis.
class CapsuleCollider : public Collider {
 public:
  static void Describe(Type<CapsuleCollider>& type);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int axis);
  PhysicsShape shape() const override;

 private:
  float radius_ = 0.5f;  ///< metres
  float height_ = 2;     ///< metres, end to end, at least twice the radius
  int direction_ = 1;    ///< 0 x, 1 y, 2 z
};

/// Triangles in the collider's frame. Without a body it collides as a surface
/// (ground, walls); under a body it uses the convex hull of its points.
/// Models give it their triangles through SetTriangles once they are loaded;
/// data may also list them in "vertices" and "indices".
class MeshCollider : public Collider {
 public:
  static void Describe(Type<MeshCollider>& type);

  /// A model's triangles in its root's frame, shared by every collider made
  /// from the same model and node.
  struct Triangles {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  ///< three a triangle
  };
  /// Reads a model's node (all of it when `node` is empty) as triangles; null
  /// when the model or node is missing. The app installs one that reads glTF,
  /// which the physics cannot.
  using MeshSource = std::function<std::shared_ptr<const Triangles>(std::string_view model,
                                                                    std::string_view node)>;
  static void SetMeshSource(MeshSource source);

  void SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices);
  const std::vector<Vec3>& vertices() const;
  const std::vector<int>& indices() const;
  PhysicsShape shape() const override;

  /// Asset path of a glTF model whose triangles this collider takes, instead
  /// of its own `vertices` and `indices`; read when the shape is first needed.
  std::string model() const { return model_; }
  void SetModel(std::string model);
  std::string node() const { return node_; }
  void SetNode(std::string node);

 private:
  /// The model's triangles, or null when it uses its own.
  const Triangles* Loaded() const;

  std::vector<Vec3> vertices_;
  std::vector<int> indices_;  ///< three a triangle
  std::string model_;
  std::string node_;
  mutable std::shared_ptr<const Triangles> loaded_;
  mutable bool resolved_ = false;
};

/// What a collider's shape is, for the world to build.
struct PhysicsShape {
  enum class Kind { kBox, kSphere, kCapsule, kMesh } kind = Kind::kBox;
  Vec3 halfExtents{0.5f};
  float radius = 0.5f;
  float height = 2;  ///< capsule, end to end
  int axis = 1;
  const std::vector<Vec3>* vertices = nullptr;
  const std::vector<int>* indices = nullptr;
};

}  // namespace tipper
