/*
 * Gives collider components their shapes and passes their changes on to the physics world. A
 * setter stores its value and calls Changed(), which reaches Physics::Reshape() while the collider
 * is registered. shape() then describes the geometry afresh from the current fields, and bounds()
 * builds its world box from that description. Mesh colliders draw their triangles either from
 * their own lists or from a model, loaded on first need through an installed source and kept in a
 * cache that colliders share.
 */
#include "engine/physics/collider.h"

#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace tipper {

namespace {
constexpr EnumName<PhysicsCombine> kCombineNames[] = {{"Average", PhysicsCombine::kAverage},
                                                      {"Minimum", PhysicsCombine::kMinimum},
                                                      {"Multiply", PhysicsCombine::kMultiply},
                                                      {"Maximum", PhysicsCombine::kMaximum}};
}  // namespace

// The argument is unnamed because its type alone picks this overload.
constexpr std::span<const EnumName<PhysicsCombine>> EnumNames(PhysicsCombine) {
  return kCombineNames;
}

void PhysicsMaterial::Describe(Struct<PhysicsMaterial>& s) {
  s.Field("friction", &PhysicsMaterial::friction)
      .Field("bounciness", &PhysicsMaterial::bounciness)
      .Field("frictionCombine", &PhysicsMaterial::frictionCombine)
      .Field("bounceCombine", &PhysicsMaterial::bounceCombine);
}

// Needs `collider` to be set; a default Collision has none.
SceneObject& Collision::object() const { return collider->object(); }

// Physics clears record_ when it is destroyed first, so a collider that outlives it does not call
// Get(), which would throw.
Collider::~Collider() {
  if (record_ && Physics::Exists()) Physics::Get().Remove(*this);
}

// Starts at the collider's own object and climbs. A disabled body is passed over, not a stop, so
// an enabled one further up still takes the collider.
Rigidbody* Collider::attachedRigidbody() const {
  for (SceneObject* o = &object(); o; o = o->parent()) {
    if (Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->enabled()) return body;
  }
  return nullptr;
}

// With no Physics yet, nothing is lost: its constructor adds the colliders it finds enabled.
void Collider::OnEnable() {
  if (Physics::Exists()) Physics::Get().Add(*this);
}

void Collider::OnDisable() {
  if (Physics::Exists()) Physics::Get().Remove(*this);
}

// An unregistered collider has no record to mark, and its new values are simply there when it is
// added later.
void Collider::Changed() {
  if (record_ && Physics::Exists()) Physics::Get().Reshape(*this);
}

void Collider::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  Changed();
}

void Collider::SetMaterial(PhysicsMaterial material) {
  material_ = material;
  Changed();
}

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  Changed();
}

Rigidbody* Collider::ignoredBody() const { return ignoredBody_.get(); }

void Collider::SetIgnoredBody(Rigidbody* body) {
  if (ignoredBody_.get() == body) return;
  ignoredBody_ = body;
  // Rebuilt in the world, so no pair already made outlives the rule.
  Changed();
}

// Works from shape(), so it needs no Bullet object and also answers for a collider outside the
// world. First it finds a box in the local frame as `mid` and `half`, then carries that into the
// world.
std::pair<Vec3, Vec3> Collider::bounds() const {
  PhysicsShape s = shape();
  Vec3 mid(0), half = s.halfExtents;
  switch (s.kind) {
    case PhysicsShape::Kind::kBox:
      break;
    case PhysicsShape::Kind::kSphere:
      half = Vec3(s.radius);
      break;
    case PhysicsShape::Kind::kCapsule:
      half = Vec3(s.radius);
      // The round ends are part of the height: radius 0.5 and height 2 along y give half extents
      // (0.5, 1, 0.5).
      half[s.axis] = std::max(s.radius, s.height * 0.5f);
      break;
    case PhysicsShape::Kind::kMesh: {
      // With no vertices, lo and hi would stay infinite and their sum would be NaN, so an empty
      // mesh becomes a point at the centre.
      if (s.vertices->empty()) {
        half = Vec3(0);
        break;
      }
      Vec3 lo(INFINITY), hi(-INFINITY);
      for (Vec3 v : *s.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      }
      mid = (hi + lo) * 0.5f;
      half = (hi - lo) * 0.5f;
      break;
    }
  }
  // The local box turned and scaled into the world, then boxed again.
  const Mat4& m = transform().localToWorld();
  // The centre goes through the full matrix, so the object's scale and rotation move it too.
  Vec3 c = Vec3(m * Vec4(center_ + mid, 1));
  Vec3 extent(0);
  // Adds up how far each local half axis reaches along the world axes. Half extents (1, 2, 3)
  // turned 90 degrees about z give (2, 1, 3). The result can be looser than the shape: a sphere of
  // radius 1 turned 45 degrees about z gets about 1.41 in x and y.
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(Vec3(m[axis])) * half[axis];
  return {c - extent, c + extent};
}

// A point already inside the bounds comes back unchanged.
Vec3 Collider::ClosestPointOnBounds(Vec3 point) const {
  auto [lo, hi] = bounds();
  return glm::clamp(point, lo, hi);
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
  DescribeCommon(type);
  type.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  Changed();
}

// A negative size counts as its absolute value, so the half extents are not negative.
PhysicsShape BoxCollider::shape() const {
  return {.kind = PhysicsShape::Kind::kBox, .halfExtents = glm::abs(size_) * 0.5f};
}

void SphereCollider::Describe(Type<SphereCollider>& type) {
  DescribeCommon(type);
  type.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  Changed();
}

PhysicsShape SphereCollider::shape() const {
  return {.kind = PhysicsShape::Kind::kSphere, .radius = std::abs(radius_)};
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
  DescribeCommon(type);
  type.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  Changed();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  Changed();
}

void CapsuleCollider::SetDirection(int axis) {
  // Clamped because bounds() uses it to index a vector: 5 becomes 2 and -1 becomes 0.
  direction_ = Maths::Clamp(axis, 0, 2);
  Changed();
}

// A height below twice the radius is raised to it here, leaving the stored field alone: radius 1
// and height 1 are described as height 2, a ball.
PhysicsShape CapsuleCollider::shape() const {
  return {.kind = PhysicsShape::Kind::kCapsule,
          .radius = std::abs(radius_),
          .height = std::max(std::abs(height_), 2 * std::abs(radius_)),
          .axis = direction_};
}

namespace {

// State shared by the mesh colliders: the installed reader and what it returned by model and node.
// A failed read is kept as null, so the same pair is neither read nor logged again until the cache
// is cleared.
struct MeshSources {
  MeshCollider::MeshSource source;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const MeshCollider::Triangles>>
      cache;
};

// Stands in for a model that failed to load, so shape() still has lists to point at.
const MeshCollider::Triangles kNoTriangles;

MeshSources& Sources() {
  static MeshSources sources;
  return sources;
}

}  // namespace

void MeshCollider::Describe(Type<MeshCollider>& type) {
  DescribeCommon(type);
  type.Field("vertices", &MeshCollider::vertices_)
      .Field("indices", &MeshCollider::indices_)
      .Property("model", &MeshCollider::model, &MeshCollider::SetModel)
      .Property("node", &MeshCollider::node, &MeshCollider::SetNode);
}

// Clearing the cache makes later loads use the new source. A collider that has already resolved
// its model keeps those triangles until its model or node is set.
void MeshCollider::SetMeshSource(MeshSource source) {
  Sources().source = std::move(source);
  Sources().cache.clear();
}

void MeshCollider::SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  // An empty model name is what makes Loaded() return null and the collider's own lists count.
  model_.clear();
  resolved_ = false;
  Changed();
}

const std::vector<Vec3>& MeshCollider::vertices() const {
  const Triangles* loaded = Loaded();
  return loaded ? loaded->vertices : vertices_;
}

const std::vector<int>& MeshCollider::indices() const {
  const Triangles* loaded = Loaded();
  return loaded ? loaded->indices : indices_;
}

void MeshCollider::SetModel(std::string model) {
  model_ = std::move(model);
  resolved_ = false;
  Changed();
}

void MeshCollider::SetNode(std::string node) {
  node_ = std::move(node);
  resolved_ = false;
  Changed();
}

// Loads on the first call after a change, which is why the members it fills are mutable. Holding a
// shared pointer keeps the triangles alive even after SetMeshSource() empties the cache.
const MeshCollider::Triangles* MeshCollider::Loaded() const {
  if (!resolved_) {
    // Set before the attempt, so a failure is not retried on each call.
    resolved_ = true;
    loaded_.reset();
    if (!model_.empty()) {
      MeshSources& sources = Sources();
      const auto key = std::make_pair(model_, node_);
      auto found = sources.cache.find(key);
      if (found == sources.cache.end()) {
        std::shared_ptr<const Triangles> triangles =
            sources.source ? sources.source(model_, node_) : nullptr;
        if (!triangles) Log::Error("MeshCollider: no triangles in {} {}", model_, node_);
        found = sources.cache.emplace(key, std::move(triangles)).first;
      }
      loaded_ = found->second;
    }
  }
  // Null means "use the own lists". A named model that failed gives the empty triangles instead,
  // so leftover own vertices do not appear in its place.
  return model_.empty() ? nullptr : loaded_ ? loaded_.get() : &kNoTriangles;
}

// The description borrows the lists, so it must not outlive a change of this collider's triangles
// or model. Calling it may load the model.
PhysicsShape MeshCollider::shape() const {
  return {.kind = PhysicsShape::Kind::kMesh, .vertices = &vertices(), .indices = &indices()};
}

}  // namespace tipper
