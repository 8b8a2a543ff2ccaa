#pragma once

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/render/material.h"

namespace tipper {

enum class LightType { kDirectional, kPoint, kSpot };
constexpr EnumName<LightType> kLightTypeNames[] = {{"Directional", LightType::kDirectional},
                                                   {"Point", LightType::kPoint},
                                                   {"Spot", LightType::kSpot}};
constexpr std::span<const EnumName<LightType>> EnumNames(LightType) { return kLightTypeNames; }

/// The sun (directional, along its +z, with a shadow map), a point lamp, or a
/// projected spot lamp along its +z. The renderer takes the brightest sun, the
/// nearest few point lamps and one spot lamp.
class Light : public Component {
 public:
  static void Describe(Type<Light>& type);

  LightType type = LightType::kDirectional;
  Color color = Color::White();
  float intensity = 0.8f;
  float range = 10;      ///< metres, point and spot lamps
  float spotAngle = 45;  ///< full cone, degrees
  bool shadows = true;   ///< the sun only
  /// How dark a full shadow is, 0 to 1.
  float shadowStrength = 0.6f;
  /// Metres ahead of the camera that the shadow map covers.
  float shadowDistance = 60;
  int shadowResolution = 2048;  ///< texels a side

  Vec3 direction() const;
};

/// The scene's sky, ambient light and fog. Without one the renderer uses these
/// defaults.
class RenderSettings : public Component {
 public:
  static void Describe(Type<RenderSettings>& type);

  /// Ambient light from above, and from below (lerped by the surface's facing).
  Color ambientSkyColor{0.6f, 0.64f, 0.72f, 1};
  Color ambientGroundColor{0.42f, 0.4f, 0.36f, 1};
  float ambientIntensity = 1;
  Color skyTopColor{0.24f, 0.5f, 0.9f, 1};
  Color skyHorizonColor{0.78f, 0.88f, 0.97f, 1};
  /// Sky material: "_TopColor" and "_HorizonColor" (else the colours above),
  /// times "_Tint" and "_Exposure".
  MaterialRef skybox;
  bool fog = true;
  Color fogColor{0.78f, 0.88f, 0.97f, 1};
  float fogStart = 80;  ///< metres
  float fogEnd = 400;   ///< metres

  /// The first active one in the loaded scenes, or null.
  static RenderSettings* Current();
};

}  // namespace tipper
