#pragma once

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

/// Where an object stands: local position, rotation and scale under its parent.
/// Every scene object has exactly one, as its first component. World values are
/// worked out when asked for and cached until something above changes.
class Transform : public Component {
 public:
  static void Describe(Type<Transform>& type);

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat rotation);
  /// Degrees, each 0..360.
  Vec3 localEulerAngles() const { return Maths::ToEuler(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Maths::Euler(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);

  Vec3 position() const;
  void SetPosition(Vec3 position);
  Quat rotation() const;
  void SetRotation(Quat rotation);
  Vec3 eulerAngles() const { return Maths::ToEuler(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Maths::Euler(degrees)); }
  void SetPositionAndRotation(Vec3 position, Quat rotation);
  /// The same local position, rotation and scale as `other`, bit for bit.
  void CopyPose(const Transform& other);
  Vec3 lossyScale() const;
  /// Scale 0 on any axis, here or above, hides a thing.
  bool collapsed() const;

  Vec3 forward() const { return rotation() * Maths::kForward; }
  Vec3 right() const { return rotation() * Maths::kRight; }
  Vec3 up() const { return rotation() * Maths::kUp; }

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const;

  void Translate(Vec3 delta, bool worldSpace = false);
  void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
  void LookAt(Vec3 target, Vec3 worldUp = Maths::kUp);

  Transform* parent() const;
  /// Bumped whenever the world pose may have changed, here or above. Physics
  /// reads it to teleport bodies that code moved.
  uint32_t version() const { return version_; }

 protected:
  /// After its object was moved under another parent; `keptWorldPose` as asked.
  /// Kinds of transform that place themselves from their parent re-base here.
  virtual void OnParentChanged(bool /*keptWorldPose*/) {}

 private:
  friend class SceneObject;
  void MarkDirty();

  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable Mat4 world_{1};
  mutable bool dirty_ = true;
  uint32_t version_ = 0;
};

}  // namespace tipper
