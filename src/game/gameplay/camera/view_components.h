#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"

namespace tipper {

/// Makes its camera orthographic with one world unit per pixel of a
/// `targetWidth` x `targetHeight` picture, origin at the lower left.
class OrthoCameraSetter : public Component {
 public:
  static void Describe(Type<OrthoCameraSetter>& type);

  /// The target size the last setter started with, in pixels.
  static Vec2 screenSize();

  float targetWidth = 1024;  ///< pixels
  float targetHeight = 768;  ///< pixels
  Ref<Camera> camera;

  void OnStart() override;
};

/// Per-layer cull distances of its camera, in metres; 0 means the far plane.
class CameraCullByDistanceWithLayer : public Component {
 public:
  static void Describe(Type<CameraCullByDistanceWithLayer>& type);

  /// Authoring: every entry becomes the camera's far plane.
  void DefaultData();
  /// Authoring: entries of 0 or less become the camera's far plane.
  void FreashData();

  std::vector<std::string> layerName = std::vector<std::string>(kLayerCount);
  std::vector<float> cullDistance = std::vector<float>(kLayerCount, 0.0f);

  void OnStart() override;

 private:
  Camera* OwnCamera();
};

/// A projected lamp that is lit only while its object is seen by some camera.
class LampCull : public Component {
 public:
  static void Describe(Type<LampCull>& type);

  Ref<Light> light;

  void OnStart() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

 private:
  void Switch(bool on);
};

/// A disco lamp: red, green, blue, half a second each, forward and back.
class LightChange : public Component {
 public:
  static void Describe(Type<LightChange>& type);

  Ref<Light> slight;

  void OnStart() override;
};

}  // namespace tipper
