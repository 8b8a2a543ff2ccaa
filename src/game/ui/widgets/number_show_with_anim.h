#pragma once

#include <functional>

#include "engine/canvas/text.h"
#include "engine/core/component.h"

namespace tipper {

/// A whole number in a text that counts from the shown value to a new one
/// over a second, with the reward sound.
class NumberShowWithAnim : public Component {
 public:
  static void Describe(Type<NumberShowWithAnim>& type);
  /// Seconds a count takes.
  static constexpr float kCountTime = 1;
  /// Seconds of a count nobody gave a time.
  static constexpr float kDefaultCountTime = 2;
  static constexpr const char* kCountSound = "GetReward";

  /// Shows the number: at once the first time, later by counting to it. A
  /// request while counting is ignored.
  void FreashCoins(int targetNumber);
  /// The count as a routine, not yet started.
  Routine DoAnim(Ref<Text> target, int from, int to, float time = kDefaultCountTime,
                 std::function<void()> complete = {});
  /// The refresh routine; the base one waits a frame.
  virtual Routine DoUpdate();
  void StartUpdate();
  void StopUpdate();

  Ref<Text> text;
  int money = 0;
  bool firstEnter = true;
  bool FreshFlag = true;

  void OnEnable() override;
  void OnDisable() override;

 private:
  RoutineId update_;
  RoutineId count_;
};

/// Keeps the player's coin balance on screen, refreshed twice a second.
class moneyShow : public NumberShowWithAnim {
 public:
  static void Describe(Type<moneyShow>& type);
  enum class moneyType { money };
  /// Seconds between refreshes, on the UI's clock.
  static constexpr float kRefreshInterval = 0.5f;

  Routine DoUpdate() override;

  moneyType _moneyType = moneyType::money;
};

std::span<const EnumName<moneyShow::moneyType>> EnumNames(moneyShow::moneyType);

}  // namespace tipper
