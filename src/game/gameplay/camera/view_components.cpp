#include "game/gameplay/camera/view_components.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace tipper {

namespace {
AppStatic<Vec2> gOrthoScreenSize;
constexpr float kOrthoFarClip = 10000;
constexpr float kOrthoDepth = -1500;  ///< the camera stands this far in front of the picture
constexpr float kColourSeconds = 0.5f;
}  // namespace

// ---- OrthoCameraSetter ----

void OrthoCameraSetter::Describe(Type<OrthoCameraSetter>& type) {
  type.Field("targetWidth", &OrthoCameraSetter::targetWidth)
      .Field("targetHeight", &OrthoCameraSetter::targetHeight)
      .Field("camera", &OrthoCameraSetter::camera);
}

Vec2 OrthoCameraSetter::screenSize() { return gOrthoScreenSize.get(); }

void OrthoCameraSetter::OnStart() {
  gOrthoScreenSize.get() = Vec2(targetWidth, targetHeight);
  if (!camera) camera = GetComponent<Camera>();
  if (!camera) {
    Log::Error("{}: no camera to set", Path());
    return;
  }
  camera->orthographic = true;
  camera->farClip = kOrthoFarClip;
  camera->orthographicSize = targetHeight / 2;
  transform().SetPosition({targetWidth / 2, targetHeight / 2, kOrthoDepth});
}

// ---- CameraCullByDistanceWithLayer ----

void CameraCullByDistanceWithLayer::Describe(Type<CameraCullByDistanceWithLayer>& type) {
  type.Field("layerName", &CameraCullByDistanceWithLayer::layerName)
      .Field("cullDistance", &CameraCullByDistanceWithLayer::cullDistance)
      .Operation("DefaultData", &CameraCullByDistanceWithLayer::DefaultData)
      .Operation("FreashData", &CameraCullByDistanceWithLayer::FreashData);
}

Camera* CameraCullByDistanceWithLayer::OwnCamera() {
  Camera* camera = GetComponent<Camera>();
  if (!camera) Log::Error("{}: no camera on this object", Path());
  return camera;
}

void CameraCullByDistanceWithLayer::OnStart() {
  Camera* camera = OwnCamera();
  if (!camera) return;
  std::vector<float> distances = cullDistance;
  distances.resize(kLayerCount, 0.0f);
  camera->layerCullDistances = distances;
}

void CameraCullByDistanceWithLayer::DefaultData() {
  Camera* camera = OwnCamera();
  if (!camera) return;
  cullDistance.assign(kLayerCount, camera->farClip);
}

void CameraCullByDistanceWithLayer::FreashData() {
  Camera* camera = OwnCamera();
  if (!camera) return;
  cullDistance.resize(kLayerCount, 0.0f);
  for (float& distance : cullDistance) {
    if (distance <= 0) distance = camera->farClip;
  }
}

// ---- LampCull ----

void LampCull::Describe(Type<LampCull>& type) { type.Field("light", &LampCull::light); }

void LampCull::Switch(bool on) {
  if (light) light->SetEnabled(on);
}

void LampCull::OnStart() { Switch(false); }
void LampCull::OnBecameVisible() { Switch(true); }
void LampCull::OnBecameInvisible() { Switch(false); }

// ---- LightChange ----

void LightChange::Describe(Type<LightChange>& type) { type.Field("slight", &LightChange::slight); }

void LightChange::OnStart() {
  if (!slight) slight = GetComponent<Light>();
  if (!slight) {
    Log::Error("{}: no light to colour", Path());
    return;
  }
  Ref<Light> lamp = slight;
  auto to = [this, lamp](Color colour) {
    return Tweens::To<Color>(
        *this, [lamp] { return lamp ? lamp->color : Color::White(); },
        [lamp](Color c) {
          if (lamp) lamp->color = c;
        },
        colour, kColourSeconds);
  };
  Tweens::NewSequence(*this)
      .Append(to(Color{1, 0, 0, 1}))
      .Append(to(Color{0, 1, 0, 1}))
      .Append(to(Color{0, 0, 1, 1}))
      .SetLoops(-1, LoopKind::kYoyo);
}

}  // namespace tipper
