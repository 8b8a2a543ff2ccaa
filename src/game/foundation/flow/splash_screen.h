#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace tipper {

class SceneLoad;

/// The first scene's controller: wakes the services and the more-games list,
/// plays the logos, loads the next scene behind them, and lets it in once
/// both are done and the more-games list (when shown) has closed.
class SplashScreen : public Component {
 public:
  /// One logo of the sequence.
  struct SplashImage {
    static void Describe(Struct<SplashImage>& s);
    bool operator==(const SplashImage&) const = default;

    std::string splashSprite;
    Color initColor{0, 0, 0, 0};
    Color showColor{1, 1, 1, 1};
    float showDuration = 0.5f;  ///< seconds
    float keepDuration = 0.5f;  ///< seconds
    float hideDuration = 0.5f;  ///< seconds
    Color hideColor{0, 0, 0, 0};
    bool useScale = false;
  };

  static void Describe(Type<SplashScreen>& type);
  /// Seconds before the load starts with fewer than two logos, and with more.
  static constexpr float kLoadDelayFewLogos = 1;
  static constexpr float kLoadDelayManyLogos = 0.1f;
  /// The preload scene counts as ready at this progress.
  static constexpr float kPreloadReady = 0.8f;
  /// A held load stands at this progress.
  static constexpr float kHeldProgress = 0.9f;
  static constexpr float kLogoGrowth = 1.1f;

  bool hasStartUpBefore() const;
  void SetHasStartUpBefore(bool value);

  void ShowLogo(std::function<void()> callBack);
  static SceneObject& CopyObj(const SceneObject& source, SceneObject* parent);
  void Load_Scene();
  void CheckShowAd(bool ignoreMoreGameList);
  void ChangeScene() { hasFinishLogo = true; }

  std::string menuAnalyticsName = "splashscreen";
  bool showPromotMoreGameList = true;
  bool showSplashLoadingAd = false;
  float additionPreloadSceneDelay = 1;  ///< seconds
  std::string preloadScene;
  std::string firstStartUpScene;
  std::string prefsKey_hasStartUpBefore = "hasStartUpBefore";
  Ref<UiImage> splashImage;
  std::vector<SplashImage> splashAnims;
  std::shared_ptr<SceneLoad> async;
  bool hasFinishLogo = false;

 private:
  void OnCreate() override;
  Routine LoadScene();
  std::string NextScene();
};

}  // namespace tipper
