/*
 * Keeps each object's local pose and derives world values from the chain of parents. Setters store
 * a local value, and MarkDirty then flags the cached matrices below as stale. localToWorld
 * rebuilds a stale matrix on demand, cleaning its ancestors first, so a clean transform has clean
 * ancestors. World setters convert into the parent's space and end in the local setters.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"

namespace tipper {

void Transform::Describe(Type<Transform>& type) {
  type.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
      .Property("position", &Transform::position, &Transform::SetPosition, Hidden)
      .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles, Hidden);
}

void Transform::MarkDirty() {
  ++version_;
  // Stopping here relies on a stale transform having only stale descendants.
  if (dirty_) return;  // everything below is dirty already
  dirty_ = true;
  for (SceneObject* child : object().children()) child->transform().MarkDirty();
}

void Transform::SetLocalPosition(Vec3 position) {
  localPosition_ = position;
  // Without this, a second move before any read would return early in MarkDirty and leave the
  // children's versions unchanged.
  dirty_ = false;  // force the walk below, whatever the state
  MarkDirty();
  object().MarkChanged();
}

void Transform::SetLocalRotation(Quat rotation) {
  localRotation_ = glm::normalize(rotation);
  dirty_ = false;
  MarkDirty();
  object().MarkChanged();
}

void Transform::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  dirty_ = false;
  MarkDirty();
  object().MarkChanged();
}

Transform* Transform::parent() const {
  SceneObject* p = object().parent();
  return p ? &p->transform() : nullptr;
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    Transform* p = parent();
    world_ = p ? p->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

void Transform::SetPosition(Vec3 position) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat rotation) {
  Transform* p = parent();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

// Writes the fields directly, because SetLocalRotation would normalise again and could change the
// bits.
void Transform::CopyPose(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  dirty_ = false;
  MarkDirty();
}

// Multiplies scales axis by axis and ignores rotations between levels, so it is only approximate
// when a rotated child sits under an uneven scale.
Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

bool Transform::collapsed() const {
  for (const Transform* t = this; t; t = t->parent()) {
    Vec3 s = t->localScale_;
    if (s.x == 0 || s.y == 0 || s.z == 0) return true;
  }
  return false;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(worldToLocal() * Vec4(world, 1));
}

Vec3 Transform::InverseTransformDirection(Vec3 world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vec3 eulerDegrees, bool worldSpace) {
  Quat q = Maths::Euler(eulerDegrees);
  if (worldSpace) {
    // Multiplying on the left turns about the world axes; on the right, as below, about the
    // object's own.
    SetRotation(q * rotation());
  } else {
    SetLocalRotation(localRotation_ * q);
  }
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  Vec3 direction = target - position();
  // The limit is on squared length: closer than about 1e-6 there is no usable direction, so the
  // rotation stays.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(Maths::LookRotation(direction, worldUp));
}

}  // namespace tipper
