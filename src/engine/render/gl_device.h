#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/renderable.h"

namespace tipper {

enum class AntiAliasing;
struct UiDrawList;

inline constexpr int kMaxPointLights = 4;

/// Light, sky and fog of one frame, as the shaders take them.
struct FrameLighting {
  Vec3 sunDirection{0, -1, 0};  ///< the way the light travels
  Vec3 sunColor{0};             ///< colour times intensity
  bool shadowOn = false;
  Mat4 shadowMatrix{1};  ///< world to shadow map texture space
  float shadowStrength = 0;
  float shadowNormalOffset = 0;  ///< metres
  Vec3 ambientSky{0.5f}, ambientGround{0.3f};
  Vec3 skyTop{0.3f, 0.5f, 0.9f}, skyHorizon{0.8f, 0.9f, 1};
  bool fogOn = false;
  Vec3 fogColor{1};
  float fogStart = 0, fogEnd = 1;
  int pointCount = 0;
  Vec4 pointPosition[kMaxPointLights];  ///< w: range
  Vec3 pointColor[kMaxPointLights];
  bool spotOn = false;
  Vec4 spotPosition{0};   ///< w: range
  Vec4 spotDirection{0};  ///< w: cosine of the half-angle
  Vec3 spotColor{0};
  float time = 0;  ///< seconds, for water
};

/// Where a camera draws and how it starts.
struct PassTarget {
  Texture* texture = nullptr;  ///< null: the screen
  glm::ivec4 viewport{0};      ///< pixels from the bottom left
  ClearFlags clear = ClearFlags::kSky;
  Color background;
};

/// Every GL call of the renderer. Needs a current GL ES 3.0 context.
class GlDevice {
 public:
  explicit GlDevice(int shadowTaps);
  ~GlDevice();

  /// Deletes released objects and sizes the screen buffers.
  void BeginFrame(IVec2 screen, AntiAliasing antiAliasing);
  void RenderShadowMap(std::span<const DrawItem> casters, const Mat4& lightViewProjection,
                       int resolution);
  void BeginPass(const PassTarget& target);
  void DrawItems(std::span<const DrawItem* const> items, const Mat4& viewProjection, Vec3 eye,
                 const FrameLighting& lighting, bool flipped);
  void DrawSky(const Mat4& viewProjection, Vec3 eye, const FrameLighting& lighting);
  /// Resolves the 3D picture onto the screen.
  void EndScene();
  void DrawUi(std::span<const UiDrawList* const> lists, IVec2 screen);
  /// Rows from the top.
  Image ReadScreen(IVec2 screen);
  Image ReadTarget(Texture& target);

  int drawCalls = 0;
  int triangles = 0;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tipper
