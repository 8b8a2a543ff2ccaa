/*
 * Runs the start of the app on two tracks: a logo sequence, and a routine that loads the next
 * scene but holds back its activation. OnCreate starts the first and schedules the second through
 * Load_Scene. The tracks meet at hasFinishLogo, which the routine waits for once its load is
 * ready. It then goes to CheckShowAd directly or shows the more-games list first, and either way
 * the scene is let in by setting allowSceneActivation on the shared async load.
 */
#include "game/foundation/flow/splash_screen.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "game/foundation/time/time_manager.h"
#include "game/promotion/widgets/promot_more_games_list.h"
#include "game/services/analytics_event.h"
#include "game/services/sdk_manager.h"
#include "platform/preferences.h"

namespace tipper {

void SplashScreen::SplashImage::Describe(Struct<SplashImage>& s) {
  s.Field("splashSprite", &SplashImage::splashSprite)
      .Field("initColor", &SplashImage::initColor)
      .Field("showColor", &SplashImage::showColor)
      .Field("showDuration", &SplashImage::showDuration)
      .Field("keepDuration", &SplashImage::keepDuration)
      .Field("hideDuration", &SplashImage::hideDuration)
      .Field("hideColor", &SplashImage::hideColor)
      .Field("useScale", &SplashImage::useScale);
}

void SplashScreen::Describe(Type<SplashScreen>& type) {
  type.Field("menuAnalyticsName", &SplashScreen::menuAnalyticsName)
      .Field("showPromotMoreGameList", &SplashScreen::showPromotMoreGameList)
      .Field("showSplashLoadingAd", &SplashScreen::showSplashLoadingAd)
      .Field("additionPreloadSceneDelay", &SplashScreen::additionPreloadSceneDelay)
      .Field("preloadScene", &SplashScreen::preloadScene)
      .Field("firstStartUpScene", &SplashScreen::firstStartUpScene)
      .Field("prefsKey_hasStartUpBefore", &SplashScreen::prefsKey_hasStartUpBefore)
      .Field("splashImage", &SplashScreen::splashImage, Required)
      .Field("splashAnims", &SplashScreen::splashAnims)
      .Field("hasFinishLogo", &SplashScreen::hasFinishLogo)
      .Operation("Load_Scene", &SplashScreen::Load_Scene)
      .Operation("ChangeScene", &SplashScreen::ChangeScene);
}

bool SplashScreen::hasStartUpBefore() const {
  // A missing key reads as 0, so a launch with nothing stored counts as the first.
  return Prefs().GetInt(prefsKey_hasStartUpBefore, 0) == 1;
}

void SplashScreen::SetHasStartUpBefore(bool value) {
  Prefs().SetInt(prefsKey_hasStartUpBefore, value ? 1 : 0);
}

void SplashScreen::OnCreate() {
  SDKManager::Instance();
  PromotMoreGamesList::Instance().InitWithCheckTimeout();
  // The first launch goes straight on: no house advert before the player
  // has seen the game.
  if (!hasStartUpBefore()) showPromotMoreGameList = false;
  TimeManager::SetScale(1);
  // ShowLogo clears hasFinishLogo before it builds the tweens, and this callback sets it when the
  // main sequence completes; LoadScene waits for that.
  ShowLogo([this] { hasFinishLogo = true; });
  Invoke("Load_Scene", splashAnims.size() < 2 ? kLoadDelayFewLogos : kLoadDelayManyLogos);
}

SceneObject& SplashScreen::CopyObj(const SceneObject& source, SceneObject* parent) {
  SceneObject& copy = Instantiate(source, parent);
  copy.SetActive(true);
  copy.transform().SetLocalScale(source.transform().localScale());
  copy.transform().SetLocalPosition(source.transform().localPosition());
  return copy;
}

void SplashScreen::ShowLogo(std::function<void()> callBack) {
  hasFinishLogo = false;
  Sequence main = Tweens::NewSequence(*this);
  // Growth runs in its own sequence beside the colours, so the completion of main depends on the
  // colour steps alone.
  Sequence scales = Tweens::NewSequence(*this);
  if (!splashImage) {
    Log::Error("{}: no splash image to copy", Path());
  }
  for (size_t i = 0; splashImage && i < splashAnims.size(); ++i) {
    const SplashImage& logo = splashAnims[i];
    SceneObject& copy = CopyObj(splashImage->object(), splashImage->object().parent());
    auto* image = copy.GetComponent<UiImage>();
    if (!image) continue;
    image->SetSprite(logo.splashSprite);
    image->SetColor(logo.initColor);
    // The tween functions hold a Ref and not the raw pointer: if the image is destroyed midway,
    // reads give a default colour and writes do nothing.
    Ref<UiImage> target(image);
    auto get = [target] { return target ? target->color() : Color{}; };
    auto set = [target](Color c) {
      if (target) target->SetColor(c);
    };
    Sequence one = Tweens::NewSequence(*this);
    one.Append(Tweens::To<Color>(*this, get, set, logo.showColor, logo.showDuration));
    one.AppendInterval(logo.keepDuration);
    // The last logo is not faded out, so it stays on screen while the load finishes. With three
    // logos, i = 2 gives 2 + 1 == 3 and the hide step is skipped.
    const bool last = i + 1 == splashAnims.size();
    if (logo.hideDuration > 0 && !last) {
      one.Append(Tweens::To<Color>(*this, get, set, logo.hideColor, logo.hideDuration));
    }
    if (logo.useScale) {
      // With the default times this is 0.5 + 0.5 + 0.5 = 1.5 seconds, in which the copy grows to
      // 1.1 times its size.
      const float seconds = logo.showDuration + logo.keepDuration + logo.hideDuration;
      scales.Append(Tweens::Scale(*this, copy.transform(),
                                  copy.transform().localScale() * kLogoGrowth, seconds));
    }
    main.Append(one);
  }
  main.OnComplete([callBack = std::move(callBack)] {
    if (callBack) callBack();
  });
}

void SplashScreen::Load_Scene() { StartRoutine(LoadScene()); }

std::string SplashScreen::NextScene() {
  SceneManager& scenes = Engine::Get().scenes();
  if (firstStartUpScene.empty() || hasStartUpBefore()) return scenes.NameOfBuildIndex(1);
  if (showSplashLoadingAd) {
    // Cleared here because CheckShowAd reads it later, after the load; a first launch into this
    // scene then asks for no interstitial.
    showSplashLoadingAd = false;
    Log::Info("diable showSplashLoadingAd while directly enter {}", firstStartUpScene);
  }
  return firstStartUpScene;
}

Routine SplashScreen::LoadScene() {
  AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}");
  SceneManager& scenes = Engine::Get().scenes();
  if (!preloadScene.empty()) {
    // The preload is polled once a second. If no load comes back the polling is skipped, but the
    // extra delay still runs.
    std::shared_ptr<SceneLoad> preload = scenes.LoadSceneAsync(preloadScene, true);
    while (preload && preload->progress() < kPreloadReady) co_await Seconds(1);
    co_await Seconds(additionPreloadSceneDelay);
  }
  // NextScene reads the first-launch flag, so it must run before SetHasStartUpBefore(true); the
  // other way round firstStartUpScene would never be chosen.
  const std::string next = NextScene();
  async = scenes.LoadSceneAsync(next);
  SetHasStartUpBefore(true);
  if (!async) {
    Log::Error("{}: the next scene \"{}\" cannot be loaded", Path(), next);
    co_return;
  }
  // Keeps the new scene from replacing the splash while logos still play. A held load stops at
  // 0.9, so the wait below tests for that value and not for completion.
  async->allowSceneActivation = false;
  while (async->progress() < kHeldProgress) co_await NextFrame();
  while (!hasFinishLogo) co_await NextFrame();
  if (!showPromotMoreGameList) {
    CheckShowAd(false);
    co_return;
  }
  // The list may call back after this component is gone, so both callbacks hold a Ref and test it.
  // The first lets the scene in itself; the second leaves that to CheckShowAd.
  Ref<SplashScreen> self(this);
  PromotMoreGamesList::Instance().ShowAndCheckAfterTimeout(
      [self] {
        if (!self) return;
        if (self->async) self->async->allowSceneActivation = true;
        AnalyticsEvent::LogEventCount(self->menuAnalyticsName + " house-ad page popup times {0}");
        Log::Info("SplashScreen.CheckShowAd  show moregames success  -> Time:({})",
                  Time::realtimeSinceStartup());
      },
      [self] {
        if (self) self->CheckShowAd(true);
      },
      true, true);
}

void SplashScreen::CheckShowAd(bool ignoreMoreGameList) {
  Log::Info(
      "SplashScreen.CheckShowAd, showSplashLoadingAd:({}), ignoreMoreGameList:({}),  -> Time:({})",
      showSplashLoadingAd ? "True" : "False", ignoreMoreGameList ? "True" : "False",
      Time::realtimeSinceStartup());
  // This method is public and can run before a load exists, hence the test. The scene is let in
  // before the advert is requested, so entering it does not depend on the advert.
  if (async) async->allowSceneActivation = true;
  if (showSplashLoadingAd) {
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition::SplashScreen,
                                                    ignoreMoreGameList);
  }
}

}  // namespace tipper
