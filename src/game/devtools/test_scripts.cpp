/*
 * Small, independent scene components, mainly for trying things out: launching a body, scrolling a
 * texture, measuring an angle, switching snowfalls, collecting components, keeping an object
 * across loads and stepping the daily bonus back. They share no state in memory; each works from
 * its own fields, which Describe registers by name together with any callable operations. Setup
 * happens in OnStart, and Test and Snow also act in OnFrame.
 */
#include "game/devtools/test_scripts.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/immediate_ui.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "game/foundation/util/extensity_method.h"
#include "platform/date_time.h"
#include "platform/preferences.h"

namespace tipper {
namespace {

constexpr float kSnowButtonX = 10, kSnowButtonY = 10, kSnowButtonWidth = 160;
constexpr float kSnowButtonHeight = 40, kSnowButtonGap = 6;
constexpr double kSecondsPerDay = 86400;

}  // namespace

void Ctrl::Describe(Type<Ctrl>& type) {
  type.Field("speed", &Ctrl::speed).Field("target", &Ctrl::target);
}

void Ctrl::OnStart() {
  if (Rigidbody* body = object().GetComponent<Rigidbody>()) body->SetVelocity(kLaunch);
}

void Test::Describe(Type<Test>& type) {
  type.Field("aa", &Test::aa)
      .Field("beltOffsetMoveSpeed", &Test::beltOffsetMoveSpeed)
      .Field("currentBeltMaterialOffset", &Test::currentBeltMaterialOffset);
}

void Test::OnStart() {
  // The material's own offset becomes the starting point, replacing any value set in
  // currentBeltMaterialOffset, and a copy is kept so that OnDisable can put it back after OnFrame
  // has written to the material.
  if (aa) saveBeltMaterialOffset = currentBeltMaterialOffset = aa->mainTextureOffset;
}

void Test::OnFrame() {
  currentBeltMaterialOffset += beltOffsetMoveSpeed * Time::deltaTime();
  float& y = currentBeltMaterialOffset.y;
  // The limit depends on the direction of travel: at -0.5 a second, y falls from 0 to -1 in about
  // two seconds and restarts at 0. Only y wraps; x keeps moving with its speed.
  if (beltOffsetMoveSpeed.y < 0 ? y <= -1 : y >= 1) y = 0;
  if (aa) aa->mainTextureOffset = currentBeltMaterialOffset;
}

void Test::OnDisable() {
  if (aa) aa->mainTextureOffset = saveBeltMaterialOffset;
}

void Test02::Describe(Type<Test02>& type) { type.Field("obj", &Test02::obj, Required); }

float Test02::Angle() const {
  if (!obj) return 0;
  const Vec3 a = transform().forward(), b = obj->forward();
  // The floor on the divisor avoids dividing by zero: a zero-length direction gives cosine 0, so
  // 90 degrees. Rounding can push the cosine of parallel vectors just past 1, where acos returns
  // NaN, hence the clamp below.
  const float cosine = glm::dot(a, b) / std::max(1e-6f, glm::length(a) * glm::length(b));
  return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

void Test02::OnStart() { Log::Info("{}", Angle()); }

void Snow::Describe(Type<Snow>& type) {
  type.Field("Blizzard", &Snow::Blizzard)
      .Field("FastSnow", &Snow::FastSnow)
      .Field("FluffySnow", &Snow::FluffySnow)
      .Operation("Only", &Snow::Only);
}

void Snow::Only(int index) {
  const Ref<SceneObject>* kinds[] = {&Blizzard, &FastSnow, &FluffySnow};
  for (int i = 0; i < 3; ++i) {
    // Unset kinds are skipped. An index of -1 or 3 equals no i, so it switches off all that are
    // set.
    if (*kinds[i]) (*kinds[i])->SetActive(i == index);
  }
}

void Snow::OnStart() { Only(-1); }

void Snow::OnFrame() {
  const char* captions[] = {"Blizzard", "FastSnow", "FluffySnow", "Close"};
  for (int i = 0; i < 4; ++i) {
    // The buttons stack 46 apart, so their tops are at 10, 56, 102 and 148.
    const Rect at{kSnowButtonX, kSnowButtonY + i * (kSnowButtonHeight + kSnowButtonGap),
                  kSnowButtonWidth, kSnowButtonHeight};
    if (ImmediateUi::Button(at, captions[i])) Only(i);  // "Close" is the fourth: none on
  }
}

void DemoScript1::Describe(Type<DemoScript1>& type) {
  type.Field("includeInactive", &DemoScript1::includeInactive)
      .Field("targetTypeName", &DemoScript1::targetTypeName)
      .Field("list", &DemoScript1::list)
      .Field("current", &DemoScript1::current);
}

void DemoScript1::OnStart() {
  list.clear();
  for (Component* found :
       ExtensityMethod::GetComponentsInChildren(object(), targetTypeName, includeInactive))
    list.emplace_back(found);
  current = list.empty() ? Ref<Component>() : list.front();
}

void Dontde::Describe(Type<Dontde>& type) { type.Operation("sas", &Dontde::sas); }

void Dontde::OnStart() { KeepAcrossLoads(object()); }

// Destruction has to be immediate: with a deferred one, the next search could find the same tree
// again and the loop would not end.
void Dontde::sas() {
  while (SceneObject* tree = FindObject("Tree")) DestroyImmediate(*tree);
}

void DailyBonusExample::Describe(Type<DailyBonusExample>& type) {
  type.Field("d", &DailyBonusExample::d)
      .Operation("OnOpen", &DailyBonusExample::OnOpen)
      .Operation("OneDayLater", &DailyBonusExample::OneDayLater);
}

void DailyBonusExample::OnOpen() {
  if (!Engine::Get().templates().Instantiate(kTemplate))
    Log::Error("{}: the template {} is missing", Path(), kTemplate);
}

void DailyBonusExample::OneDayLater() {
  Prefs().SetInt("HasGotReward", 0);
  // d is read before it is raised: the first call stores today's day of the year, the second
  // yesterday's, the third the day before.
  const DateTime back = DateTime::FromSeconds(LocalNow().ToSeconds() - d * kSecondsPerDay);
  Prefs().SetInt("NowDay", back.dayOfYear());
  ++d;
  Log::Info("OneDayLater");
}

void DataFillHelper::Describe(Type<DataFillHelper>& type) {
  type.Field("sourceText", &DataFillHelper::sourceText)
      .Field("resultText", &DataFillHelper::resultText);
}

void SetScreen::Describe(Type<SetScreen>& type) {
  type.Field("scaleWidth", &SetScreen::scaleWidth)
      .Field("scaleHeight", &SetScreen::scaleHeight)
      .Operation("SetResolutionTo800X480Ratio", &SetScreen::SetResolutionTo800X480Ratio)
      .Operation("setDesignContentScale", &SetScreen::setDesignContentScale);
}

}  // namespace tipper
