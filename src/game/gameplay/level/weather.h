#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace tipper {

class Light;
class MeshRenderer;
class MaterialReplace;

/// One weather preset of a level.
struct WeatherData {
  static void Describe(Struct<WeatherData>& s);
  bool operator==(const WeatherData&) const = default;

  Color skyBoxColor = Color::White();     ///< tint of the sky material
  Color skyColor{0.6f, 0.64f, 0.72f, 1};  ///< ambient light from the sky
  Color waterColor{0.5f, 0.7f, 0.8f, 1};  ///< the water's horizon colour
  Color lightColor = Color::White();      ///< the sun's colour
  float lightValue = 0.8f;                ///< the sun's intensity
  bool rain = false;
  bool snow = false;  ///< the snowfall is on
  Color fogColor{0.78f, 0.88f, 0.97f, 1};
  float fogStart = 80;  ///< metres
  float fogEnd = 400;   ///< metres
  bool night = false;   ///< the map's lamps are lit and its night materials used
};

/// Applies the level's weather preset shortly after the scene starts.
class WhetherChange : public Component {
 public:
  static void Describe(Type<WhetherChange>& type);
  static constexpr float kInitDelay = 0.3f;  ///< seconds of game time
  static constexpr float kNormalExposure = 1.73f;
  static constexpr float kSmallSnowExposure = 1.15f;
  static constexpr float kBigSnowExposure = 0.83f;

  void Init();
  /// The level record's weather: 0 a random preset, n preset n - 1.
  void FreashScene();
  void SetWeatherData(int index);
  void GetWeatherData(int index);
  void SetWeather1() { SetWeatherData(0); }
  void SetWeather2() { SetWeatherData(1); }
  void SetWeather3() { SetWeatherData(2); }
  void SetWeather4() { SetWeatherData(3); }
  void GetWeather1() { GetWeatherData(0); }
  void GetWeather2() { GetWeatherData(1); }
  void GetWeather3() { GetWeatherData(2); }
  void GetWeather4() { GetWeatherData(3); }
  void StartRain();
  void StopRain();
  void SetNormal();
  void SetSmallSnow();
  void SetBigSnow();

  MaterialRef sky;  ///< a sky material, for SetBigSnow
  Ref<SceneObject> rain;
  Ref<SceneObject> snow;
  MaterialRef water;
  std::vector<WeatherData> weatherList;
  Ref<Light> light;  ///< the sun
  /// The map's day-night switch, used by presets that are night.
  Ref<MaterialReplace> dayNight;
  bool startRain = false;

 private:
  void OnCreate() override;
};

/// Keeps the rain around its target.
class weatherFollow : public Component {
 public:
  static void Describe(Type<weatherFollow>& type);

  Ref<Transform> target;
  Vec3 offset{0, 0, 0};

 private:
  void OnLateFrame() override;
};

/// Day-night switch of a map: swaps day and night materials on its renderers
/// and switches its lamps.
class MaterialReplace : public Component {
 public:
  static void Describe(Type<MaterialReplace>& type);

  void SearchChildrenTargetType();
  void SearchChildrenPointLightTargetType();
  void ChangeToDay() { ChangeTimeType(true); }
  void ChangeToNight() { ChangeTimeType(false); }
  void ChangeTimeType(bool changeToDayTime);
  void TogglePointLights(bool isToggleOn);
  void TogglePointLightOn() { TogglePointLights(true); }
  void TogglePointLightOff() { TogglePointLights(false); }
  /// Each element of `current` found in `old` becomes the element at the same
  /// index of `targetNew`.
  static void ReplaceMateriArray(std::vector<MaterialRef>& current,
                                 const std::vector<MaterialRef>& old,
                                 const std::vector<MaterialRef>& targetNew);

  std::vector<MaterialRef> dayMaterialList;
  std::vector<MaterialRef> nightMaterialList;
  std::vector<Ref<MeshRenderer>> mapRendererList;
  std::vector<Ref<Light>> mapPointLightList;
  Ref<Transform> root;
  std::string parentKeyStr;  ///< taken only under a parent whose name holds it; empty takes all

 private:
  void Walk(SceneObject& node, bool lights);
  bool ParentMatches(const SceneObject& parent) const;
};

}  // namespace tipper
