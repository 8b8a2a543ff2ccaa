#pragma once

#include <functional>

#include "engine/canvas/text.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace tipper {

/// A floating "+N": a copy of a text rises, fades and is destroyed.
class GetRewardAnim : public Component {
 public:
  static void Describe(Type<GetRewardAnim>& type);

  static constexpr float kRiseShare = 0.8f;  ///< of animTime; the rest fades

  void PlayAnim();

  Ref<Transform> targetText;
  float animTime = 2;       ///< seconds
  float moveDistance = 20;  ///< world units
};

/// Turns a reward event into coins: adds them to the player and shows them
/// with a floating text and, optionally, numbers counting up. A payment that
/// waits for its animation is settled early, once, when this object is
/// disabled or destroyed, on a scene change, an application pause or quit.
class RewardResponses : public Component {
 public:
  static void Describe(Type<RewardResponses>& type);

  static constexpr float kRewardCountSeconds = 2;
  static constexpr float kTotalCountSeconds = 1;

  void CoinReward(int coin);
  void CoinRewardWithAnim(float pesent);
  void CoinCountRewardWithAnim(int targetReward);
  void CoinCountRewardWithAnim(int reward, int targetReward, float pesent);
  void ToggleWatchAdButton();
  Routine DoAnim(Ref<Text> numberText, int from, int to, float time,
                 std::function<void()> callback);

  /// The whole number a text shows; 0 for anything else.
  static int ParseCount(const Text* text);

  Ref<SceneObject> cashAnim;
  Ref<Text> cashAnimText;
  Ref<Text> TargetText;
  Ref<Text> TargetTotalText;
  Ref<Text> TargetMultiText;

 private:
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;
  float PlayFloatingText();
  void Settle();

  int pendingCoins_ = 0;
};

}  // namespace tipper
