#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/material.h"

// The scene's shader programs, for the device. Needs a current GL ES 3.0 context.
namespace tipper::gl {

/// Compiles and links a program, `defines` put after the version line; logs
/// what does not compile or link.
uint32_t Link(const char* vertex, const char* fragment, const std::string& defines);

/// A scene program and where its uniforms are.
struct SceneProgram {
  uint32_t id = 0;
  int32_t model, normalMatrix, viewProjection, shadowMatrix, shadowNormalOffset, uvTransform;
  int32_t color, horizonColor, mainTex, eye, sunDirection, sunColor, ambientSky, ambientGround;
  int32_t shadowMap, shadowOn, shadowStrength, shadowTexel, fogColor, fog;
  int32_t pointCount, pointPosition, pointColor, spotPosition, spotDirection, spotColor, time;
  /// The pass its frame uniforms were last set for.
  uint32_t pass = 0;

  void Build(const std::string& defines);
};

/// What a scene draw needs of its program. The rasteriser here runs both sides
/// of every branch, so work a draw cannot use is left out of its program
/// instead: the lamp loop in daylight, the texture fetch of an untextured
/// material, the shadow lookup of a surface outside the shadow map. A program
/// without a part draws the pixels the full one would.
struct SceneVariant {
  Shader shader = Shader::kLit;
  bool lamps = false, textured = false, shadowed = false;

  /// Its place among the kSceneVariants programs.
  size_t Index() const;
  std::string Defines() const;
};
inline constexpr size_t kSceneVariants = size_t{3} * 2 * 2 * 2;

}  // namespace tipper::gl
