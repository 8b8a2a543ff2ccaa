/*
 * Turns a camera's settings and transform into matrices, and maps points between the world, its
 * viewport and the pixels of its target. A point goes through view, projection and the divide by w
 * to a 0 to 1 viewport, then through rect to pixels; ScreenToWorldPoint runs that chain backwards.
 * The matrices are worked out on each call, so they follow the fields and the transform as they
 * are at that moment.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/scene/screen.h"

namespace tipper {

void Camera::Describe(Type<Camera>& type) {
  type.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("layerCullDistances", &Camera::layerCullDistances)
      .Field("rect", &Camera::rect)
      .Field("targetTexture", &Camera::targetTexture);
}

Camera* Camera::main() {
  Camera* tagged = nullptr;
  Camera* lowest = nullptr;
  for (Camera* camera : FindObjectsOfType<Camera>()) {
    if (!camera->isActiveAndEnabled()) continue;
    if (!tagged && camera->object().CompareTag("MainCamera")) tagged = camera;
    if (!lowest || camera->depth < lowest->depth) lowest = camera;
  }
  // Null when no camera is active and enabled.
  return tagged ? tagged : lowest;
}

float Camera::CullDistance(int layer) const {
  // Layers outside the list fall back to the far plane, as do distances of 0 or less. With farClip
  // at 1000, 50 gives 50 and 2000 gives 1000.
  if (layer < 0 || layer >= int(layerCullDistances.size())) return farClip;
  const float d = layerCullDistances[layer];
  return d > 0 ? std::min(d, farClip) : farClip;
}

IVec2 Camera::TargetSize() const {
  const IVec2 full =
      targetTexture ? IVec2(targetTexture->width(), targetTexture->height()) : Screen::size();
  // At least one pixel each way, so aspect() never divides by zero. A rect of (0.5, 0, 0.5, 1) on
  // 1920x1080 gives 960x1080.
  return {std::max(1, int(std::lround(full.x * rect.z))),
          std::max(1, int(std::lround(full.y * rect.w)))};
}

float Camera::aspect() const {
  const IVec2 size = TargetSize();
  return float(size.x) / float(size.y);
}

Mat4 Camera::ViewMatrix() const {
  // Our cameras look along +z in a left-handed space, which is what the
  // left-handed projections below expect.
  const Transform& t = transform();
  // The object's scale is left out, so it cannot stretch the view.
  const Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float aspectRatio) const {
  if (orthographic) {
    // A size of 5 at an aspect of 2 shows 10 m of height and 20 m of width.
    const float h = orthographicSize, w = orthographicSize * aspectRatio;
    return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(fieldOfView * Maths::kDegToRad, aspectRatio, nearClip, farClip);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1);
  const Vec3 eye = Vec3(ViewMatrix() * Vec4(world, 1));
  // In perspective, w is 0 for a point in the camera's own plane, and dividing by it would give
  // infinities.
  if (std::abs(clip.w) < Maths::kEpsilon) return {0, 0, eye.z};
  const Vec3 ndc = Vec3(clip) / clip.w;
  // z stays in metres ahead, negative behind the camera, which is the form ScreenToWorldPoint
  // takes back.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, eye.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 viewport = WorldToViewportPoint(world);
  const IVec2 screen =
      targetTexture ? IVec2(targetTexture->width(), targetTexture->height()) : Screen::size();
  const float x = (rect.x + viewport.x * rect.z) * screen.x;
  const float yUp = (rect.y + viewport.y * rect.w) * screen.y;
  // The viewport counts y up from the bottom, the screen down from the top.
  return {x, screen.y - yUp, viewport.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const IVec2 size =
      targetTexture ? IVec2(targetTexture->width(), targetTexture->height()) : Screen::size();
  // Undoes rect: pixel 1440 of 1920 with rect x 0.5 and width 0.5 is (0.75 - 0.5) / 0.5 = 0.5.
  const float vx = (screen.x / size.x - rect.x) / rect.z;
  const float vy = ((size.y - screen.y) / size.y - rect.y) / rect.w;
  const Mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
  // Find the depth in clip space of a point `screen.z` metres ahead.
  const Vec4 ahead = ProjectionMatrix() * Vec4(0, 0, screen.z, 1);
  const float ndcZ = std::abs(ahead.w) < Maths::kEpsilon ? 0 : ahead.z / ahead.w;
  const Vec4 world = inverse * Vec4(vx * 2 - 1, vy * 2 - 1, ndcZ, 1);
  return Vec3(world) / world.w;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  // The ray starts on the near plane, not at the camera. Taking two depths also serves
  // orthographic views, where the rays run parallel.
  const Vec3 nearPoint = ScreenToWorldPoint({screen, nearClip});
  const Vec3 farPoint = ScreenToWorldPoint({screen, farClip});
  return {nearPoint, Maths::Normalize(farPoint - nearPoint)};
}

}  // namespace tipper
