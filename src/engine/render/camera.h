#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/render/texture.h"

namespace tipper {

inline constexpr int kLayerCount = 32;

enum class ClearFlags { kSky, kColor, kDepth, kNothing };
constexpr EnumName<ClearFlags> kClearFlagNames[] = {{"Sky", ClearFlags::kSky},
                                                    {"Color", ClearFlags::kColor},
                                                    {"Depth", ClearFlags::kDepth},
                                                    {"Nothing", ClearFlags::kNothing}};
constexpr std::span<const EnumName<ClearFlags>> EnumNames(ClearFlags) { return kClearFlagNames; }

struct Ray {
  Vec3 origin;
  Vec3 direction;  ///< unit length
};

/// Draws what it sees, looking along its +z. Cameras draw in order of depth,
/// lowest first, each over the last.
class Camera : public Component {
 public:
  static void Describe(Type<Camera>& type);

  float fieldOfView = 60;  ///< vertical, degrees
  float nearClip = 0.3f;   ///< metres
  float farClip = 1000;    ///< metres
  bool orthographic = false;
  float orthographicSize = 5;  ///< half the view's height, metres
  float depth = 0;
  ClearFlags clearFlags = ClearFlags::kSky;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  /// One bit a layer.
  int cullingMask = -1;
  /// Per layer, metres; 0 means the far clip plane.
  std::vector<float> layerCullDistances = std::vector<float>(kLayerCount, 0.0f);
  /// Part of the target it covers: x, y from the bottom left, width, height, 0 to 1.
  Vec4 rect{0, 0, 1, 1};
  /// Null: the screen.
  std::shared_ptr<Texture> targetTexture;

  /// The camera tagged "MainCamera" that is enabled, else the first of lowest depth.
  static Camera* main();

  bool SeesLayer(int layer) const { return (cullingMask >> layer) & 1; }
  /// The cull distance of a layer, never beyond the far plane.
  float CullDistance(int layer) const;
  /// Pixels of the target this camera covers.
  IVec2 TargetSize() const;
  float aspect() const;

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspectRatio) const;
  Mat4 ProjectionMatrix() const { return ProjectionMatrix(aspect()); }

  /// Screen pixels from the top left of the target; z is metres in front.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// Viewport: 0 to 1 from the bottom left of the camera's rectangle.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace tipper
