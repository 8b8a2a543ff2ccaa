/*
 * Carries a target scene name across the change to a loading scene and goes on to the target from
 * there. LoadScene stores the name in nextScene and starts the curtain. In the loading scene,
 * isAsync picks the mode: either StartLoadScene runs after a delay and OnFrame shows the load's
 * progress, or OnFrame counts keepTime down and hands over to FadeEffect.
 */
#include "game/foundation/flow/loading.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/flow/change_scene.h"
#include "game/foundation/flow/fade_effect.h"
#include "game/foundation/time/time_manager.h"

namespace tipper {

AppStatic<std::string> Loading::nextScene;

void Loading::Describe(Type<Loading>& type) {
  type.Field("isAsync", &Loading::isAsync)
      .Field("keepTime", &Loading::keepTime)
      .Field("fillImage", &Loading::fillImage)
      .Field("progressText", &Loading::progressText)
      .Field("value", &Loading::value)
      .Field("progress", &Loading::progress)
      .Field("isStart", &Loading::isStart)
      .Operation("StartLoadScene", &Loading::StartLoadScene);
}

void Loading::LoadScene(const std::string& sceneName, const std::string& loadingScene) {
  // While a change runs, its target stays the one it was given.
  if (ChangeScene::InProgress()) return;
  nextScene.get() = sceneName;
  ChangeScene::StartChange(loadingScene, ChangeScene::kMenuSpeed);
}

void Loading::OnCreate() {
  TimeManager::SetScale(1);
  // Keeps the full span for the fraction, since OnFrame counts keepTime itself down.
  totleTime = keepTime;
  Show(0);
  if (isAsync) Invoke("StartLoadScene", kStartDelay);
}

void Loading::StartLoadScene() {
  // A direct call before the delay ends must not lead to a second load when the delayed one
  // arrives.
  if (isStart) return;
  isStart = true;
  const std::string& target = nextScene.get();
  if (target.empty()) {
    Log::Error("{}: no scene to load", Path());
    return;
  }
  async = Engine::Get().scenes().LoadSceneAsync(target);
  if (!async) Log::Error("{}: the scene \"{}\" cannot be loaded", Path(), target);
}

void Loading::Show(float fraction) {
  value = std::clamp(fraction, 0.0f, 1.0f);
  // The cast truncates, so 0.999 shows as 99% and only a full 1 shows as 100%.
  progress = static_cast<int>(value * 100);
  if (fillImage) fillImage->SetFillAmount(value);
  if (progressText) progressText->SetText(fmt::format("{}%", progress));
}

void Loading::OnFrame() {
  if (isAsync) {
    if (isStart && async) Show(async->progress());
    return;
  }
  if (keepTime > 0) {
    const float dt = Time::deltaTime();
    // Counts this frame as already spent: with totleTime 2, keepTime 0.5 and dt 0.1 it shows 1 -
    // 0.4 / 2 = 0.8.
    Show(totleTime > 0 ? 1 - (keepTime - dt) / totleTime : 1);
    keepTime -= dt;
    return;
  }
  // Reached on every frame once the time is up; FadeEffect refuses the repeats while the first
  // fade runs.
  FadeEffect::DoChangeScene(nextScene.get(), kFadeTime, kFadeHold);
}

}  // namespace tipper
