#include "game/gameplay/level/weather.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"

namespace tipper {

namespace {
const std::string kTint = "_Tint";
const std::string kExposure = "_Exposure";
const std::string kHorizon = "_horizonColor";
constexpr int kPresetCount = 4;
}  // namespace

void WeatherData::Describe(Struct<WeatherData>& s) {
  s.Field("skyBoxColor", &WeatherData::skyBoxColor)
      .Field("skyColor", &WeatherData::skyColor)
      .Field("waterColor", &WeatherData::waterColor)
      .Field("lightColor", &WeatherData::lightColor)
      .Field("lightValue", &WeatherData::lightValue)
      .Field("rain", &WeatherData::rain)
      .Field("snow", &WeatherData::snow)
      .Field("fogColor", &WeatherData::fogColor)
      .Field("fogStart", &WeatherData::fogStart)
      .Field("fogEnd", &WeatherData::fogEnd)
      .Field("night", &WeatherData::night);
}

void WhetherChange::Describe(Type<WhetherChange>& type) {
  type.Field("sky", &WhetherChange::sky)
      .Field("rain", &WhetherChange::rain)
      .Field("snow", &WhetherChange::snow)
      .Field("water", &WhetherChange::water)
      .Field("weatherList", &WhetherChange::weatherList)
      .Field("light", &WhetherChange::light)
      .Field("dayNight", &WhetherChange::dayNight)
      .Field("startRain", &WhetherChange::startRain)
      .Operation("Init", &WhetherChange::Init)
      .Operation("FreashScene", &WhetherChange::FreashScene)
      .Operation("SetWeatherData", &WhetherChange::SetWeatherData)
      .Operation("GetWeatherData", &WhetherChange::GetWeatherData)
      .Operation("SetWeather1", &WhetherChange::SetWeather1)
      .Operation("SetWeather2", &WhetherChange::SetWeather2)
      .Operation("SetWeather3", &WhetherChange::SetWeather3)
      .Operation("SetWeather4", &WhetherChange::SetWeather4)
      .Operation("GetWeather1", &WhetherChange::GetWeather1)
      .Operation("GetWeather2", &WhetherChange::GetWeather2)
      .Operation("GetWeather3", &WhetherChange::GetWeather3)
      .Operation("GetWeather4", &WhetherChange::GetWeather4)
      .Operation("StartRain", &WhetherChange::StartRain)
      .Operation("StopRain", &WhetherChange::StopRain)
      .Operation("SetNormal", &WhetherChange::SetNormal)
      .Operation("SetSmallSnow", &WhetherChange::SetSmallSnow)
      .Operation("SetBigSnow", &WhetherChange::SetBigSnow);
}

void WhetherChange::OnCreate() { Invoke("Init", kInitDelay); }

void WhetherChange::Init() { FreashScene(); }

void WhetherChange::FreashScene() {
  int weather = 0;
  std::shared_ptr<UserDataRecord> user = Main::Sington().GetUserData();
  std::shared_ptr<LevelDataRecord> level =
      user ? Main::Sington().GetNowLevelData(user->nowlevel.get()) : nullptr;
  if (level) {
    weather = level->weather.get();
  } else {
    Log::Error("{}: no level record to read the weather of; a random one", Path());
  }
  if (weather < 0 || weather > kPresetCount) {
    Log::Error("{}: weather {} names no preset; a random one", Path(), weather);
    weather = 0;
  }
  int index = weather != 0 ? weather - 1 : Runtime::Get().random().Range(0, kPresetCount);
  SetWeatherData(index);
}

void WhetherChange::SetWeatherData(int index) {
  if (index < 0 || index >= static_cast<int>(weatherList.size())) {
    Log::Error("{}: no weather preset {} of {}; skipped", Path(), index, weatherList.size());
    return;
  }
  const WeatherData& p = weatherList[static_cast<size_t>(index)];
  if (RenderSettings* settings = RenderSettings::Current()) {
    if (settings->skybox) settings->skybox->SetColor(kTint, p.skyBoxColor);
    settings->ambientSkyColor = p.skyColor;
    settings->fogColor = p.fogColor;
    settings->fogStart = p.fogStart;
    settings->fogEnd = p.fogEnd;
  } else {
    Log::Error("{}: the scene has no render settings for the sky", Path());
  }
  if (water) water->SetColor(kHorizon, p.waterColor);
  if (light) {
    light->color = p.lightColor;
    light->intensity = p.lightValue;
  }
  if (rain) rain->SetActive(p.rain);
  if (snow) snow->SetActive(p.snow);
  if (dayNight) dayNight->ChangeTimeType(!p.night);
}

void WhetherChange::GetWeatherData(int index) {
  if (index < 0 || index >= static_cast<int>(weatherList.size())) {
    Log::Error("{}: no weather preset {} of {}; skipped", Path(), index, weatherList.size());
    return;
  }
  WeatherData& p = weatherList[static_cast<size_t>(index)];
  if (RenderSettings* settings = RenderSettings::Current()) {
    if (settings->skybox) p.skyBoxColor = settings->skybox->GetColor(kTint);
    p.skyColor = settings->ambientSkyColor;
    p.fogColor = settings->fogColor;
    p.fogStart = settings->fogStart;
    p.fogEnd = settings->fogEnd;
  }
  if (water) p.waterColor = water->GetColor(kHorizon);
  if (light) {
    p.lightColor = light->color;
    p.lightValue = light->intensity;
  }
}

void WhetherChange::StartRain() {
  if (rain) rain->SetActive(true);
  startRain = false;
}

void WhetherChange::StopRain() {
  if (rain) rain->SetActive(false);
  startRain = true;
}

void WhetherChange::SetNormal() {
  if (RenderSettings* settings = RenderSettings::Current(); settings && settings->skybox) {
    settings->skybox->SetFloat(kExposure, kNormalExposure);
  }
}

void WhetherChange::SetSmallSnow() {
  if (RenderSettings* settings = RenderSettings::Current(); settings && settings->skybox) {
    settings->skybox->SetFloat(kExposure, kSmallSnowExposure);
  }
}

void WhetherChange::SetBigSnow() {
  if (sky) sky->SetFloat(kExposure, kBigSnowExposure);
}

void weatherFollow::Describe(Type<weatherFollow>& type) {
  type.Field("target", &weatherFollow::target).Field("offset", &weatherFollow::offset);
}

void weatherFollow::OnLateFrame() {
  if (target) transform().SetPosition(target->position() + offset);
}

void MaterialReplace::Describe(Type<MaterialReplace>& type) {
  type.Field("dayMaterialList", &MaterialReplace::dayMaterialList)
      .Field("nightMaterialList", &MaterialReplace::nightMaterialList)
      .Field("mapRendererList", &MaterialReplace::mapRendererList)
      .Field("mapPointLightList", &MaterialReplace::mapPointLightList)
      .Field("root", &MaterialReplace::root)
      .Field("parentKeyStr", &MaterialReplace::parentKeyStr)
      .Operation("SearchChildrenTargetType", &MaterialReplace::SearchChildrenTargetType)
      .Operation("SearchChildrenPointLightTargetType",
                 &MaterialReplace::SearchChildrenPointLightTargetType)
      .Operation("ChangeToDay", &MaterialReplace::ChangeToDay)
      .Operation("ChangeToNight", &MaterialReplace::ChangeToNight)
      .Operation("ChangeTimeType", &MaterialReplace::ChangeTimeType)
      .Operation("TogglePointLights", &MaterialReplace::TogglePointLights)
      .Operation("TogglePointLightOn", &MaterialReplace::TogglePointLightOn)
      .Operation("TogglePointLightOff", &MaterialReplace::TogglePointLightOff);
}

bool MaterialReplace::ParentMatches(const SceneObject& parent) const {
  return parentKeyStr.empty() || parent.name().find(parentKeyStr) != std::string::npos;
}

void MaterialReplace::Walk(SceneObject& node, bool lights) {
  for (SceneObject* child : node.children()) {
    if (lights) {
      auto* light = child->GetComponent<Light>();
      if (!light) {
        Walk(*child, lights);
      } else if (light->type == LightType::kPoint && ParentMatches(node)) {
        mapPointLightList.emplace_back(light);
      }
    } else {
      auto* renderer = child->GetComponent<MeshRenderer>();
      if (!renderer) {
        Walk(*child, lights);
      } else if (ParentMatches(node)) {
        mapRendererList.emplace_back(renderer);
      }
    }
  }
}

void MaterialReplace::SearchChildrenTargetType() {
  if (!root) return;
  mapRendererList.clear();
  Walk(root->object(), false);
}

void MaterialReplace::SearchChildrenPointLightTargetType() {
  if (!root) return;
  mapPointLightList.clear();
  Walk(root->object(), true);
}

void MaterialReplace::ReplaceMateriArray(std::vector<MaterialRef>& current,
                                         const std::vector<MaterialRef>& old,
                                         const std::vector<MaterialRef>& targetNew) {
  for (MaterialRef& material : current) {
    for (size_t i = 0; i < old.size() && i < targetNew.size(); ++i) {
      if (material && material == old[i]) {
        material = targetNew[i];
        break;
      }
    }
  }
}

void MaterialReplace::ChangeTimeType(bool changeToDayTime) {
  const auto& from = changeToDayTime ? nightMaterialList : dayMaterialList;
  const auto& to = changeToDayTime ? dayMaterialList : nightMaterialList;
  for (const Ref<MeshRenderer>& renderer : mapRendererList) {
    if (!renderer) continue;
    std::vector<MaterialRef> shared = renderer->sharedMaterials;
    ReplaceMateriArray(shared, from, to);
    renderer->sharedMaterials = std::move(shared);
  }
  TogglePointLights(!changeToDayTime);
}

void MaterialReplace::TogglePointLights(bool isToggleOn) {
  for (const Ref<Light>& light : mapPointLightList) {
    if (light) light->object().SetActive(isToggleOn);
  }
}

}  // namespace tipper
