#pragma once

#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/core/runtime.h"
#include "engine/core/type.h"
#include "game/promotion/protocol/promot_messages.h"

namespace tipper {

class DropDownItem;
class InputField;
class RectTransform;
class Text;

inline constexpr EnumName<InterstitialAdPosition> kInterstitialAdPositionNames[] = {
    {"SplashScreen", InterstitialAdPosition::SplashScreen},
    {"GamePlay", InterstitialAdPosition::GamePlay},
    {"GamePause", InterstitialAdPosition::GamePause},
    {"GameComplete", InterstitialAdPosition::GameComplete},
    {"GameFail", InterstitialAdPosition::GameFail},
    {"ExitDialog", InterstitialAdPosition::ExitDialog},
};
constexpr std::span<const EnumName<InterstitialAdPosition>> EnumNames(InterstitialAdPosition) {
  return kInterstitialAdPositionNames;
}

/// The services test scene's panel: interstitials by place, the rate-me flow,
/// analytics test events, the time scale, scene loads and wiping the saves.
/// A dot follows the pointer, so a frozen or stuttering frame shows.
class SDKDemoScene : public Component {
 public:
  static void Describe(Type<SDKDemoScene>& type);

  void ShowAd();
  void LevelIndexChange();
  void OnAdPositionChange(DropDownItem* item);
  void ShowAdByPosition();
  void LoadCoverScene();
  void LoadGameScene();
  void LoadLevel(const std::string& name);
  void Reload();
  void TriggerComplete();
  void ShowWinmenuButton();
  void ShowRateme();
  void ResetShowRateme();
  void SetTimeScaleFreeze();
  void SetTimeScaleNormal();
  void TestAnalytics();
  void TestAnalytics(const std::string& eventString);
  void DeleteAllPreferences();
  void OnOfferWallReward(int totalReward);
  void QuitGame();

  /// The test event counter; lives across scene loads, not across runs.
  static int count();
  static void SetCount(int value);

  Ref<RectTransform> dot;
  float speed = 30;  ///< canvas units a second
  std::string coverSceneName;
  std::string gameScenName;
  Vec3 targetPosition{0};
  Ref<InputField> levelInputField;
  Ref<Text> timeScaleText;
  Ref<InputField> levelIndexInputField;
  InterstitialAdPosition adPosition = InterstitialAdPosition::SplashScreen;
  Ref<DropDownItem> adPositionDownItem;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void FollowPointer();

  static AppStatic<int> count_;
};

}  // namespace tipper
