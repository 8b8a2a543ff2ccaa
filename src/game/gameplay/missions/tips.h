#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/gameplay/missions/mission_node.h"

namespace tipper {

class ParkTriger;
class Slider;

/// The steps a tip placed in a level shares: shown on its own with time frozen,
/// readable after a second of real time, then dismissed by a tap.
class PlacedTip {
 public:
  static constexpr float kReadSeconds = 1;  ///< real time before a tap dismisses it

  /// Detaches and shows `tip`, freezes time, arms `readOver` a second later;
  /// false, logged, when there is no tip to show.
  static bool Show(Component& owner, SceneObject* tip, bool& readOver);
  /// Hides `tip` back under the owner and restores time.
  static void Hide(Component& owner, SceneObject* tip);
  /// A finger went down this frame (or the confirm key, for keyboard players).
  static bool PointerWentDown();
};

/// A tip object made from a template: stops the game until it is read.
class Tip : public Component {
 public:
  static void Describe(Type<Tip>& type);

  void OnClickSendMessage();
  void FinishTip();

  bool readOver = false;
  float readTime = 1;  ///< seconds of real time before it may be dismissed
  std::string clickSendMessage;
  bool requireClickButton = false;  ///< only its button dismisses it

 private:
  void OnEnable() override;
  void OnFrame() override;
  bool shown_ = false;
};

/// A tip placed in a level, shown after a delay.
class DelayShowTip : public Component {
 public:
  static void Describe(Type<DelayShowTip>& type);

  void ShowTip();
  void MissionComplete();

  bool readOver = false;
  float delayTime = 1;  ///< seconds of game time
  Ref<SceneObject> tip;

 private:
  void OnEnable() override;
  void OnFrame() override;
  bool shown_ = false;
};

/// A mission node that shows a tip and completes when it is dismissed.
class TipNode : public MissionNode {
 public:
  static void Describe(Type<TipNode>& type);

  void GetExData() override;
  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;
  void ShowTip();

  bool readOver = false;
  float delayTime = 1;  ///< seconds of game time
  Ref<SceneObject> tip;

 protected:
  void OnFirstEnable() override {}

 private:
  void OnFrame() override;
};

/// A tip node shown only when a vehicle stands in its area on the first frame.
class TriggerTipNode : public MissionNode {
 public:
  static void Describe(Type<TriggerTipNode>& type);

  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;
  void ShowTip();

  bool readOver = false;
  float delayTime = 1;
  Ref<SceneObject> tip;
  Ref<ParkTriger> areaTrigger;
  bool DoOnce = true;

 private:
  void OnFrame() override;
};

/// A practice slider on a tip that moves the HUD's crank or shovel slider.
class TipSlider : public Component {
 public:
  static void Describe(Type<TipSlider>& type);
  static constexpr float kNudge = 0.01f;

  Ref<Slider> currentSlier;
  Ref<Slider> targetSlider;
  float requireValue = 1;
  Event<> targetEvent;

 private:
  void OnEnable() override;
  void OnFrame() override;
  bool bound_ = false;
};

/// Two hints that take turns: the tweens "Tip1" and "Tip2" show one while
/// hiding the other, every few seconds of game time, starting on either.
class TipCtrl : public Component {
 public:
  static void Describe(Type<TipCtrl>& type);
  static constexpr float kTurnSeconds = 4;  ///< game time each hint stays up
  static constexpr int kDraws = 100;
  static constexpr int kSecondFirstAtMost = 50;  ///< a draw this low starts on the second

  void ShowTip1();
  void ShowTip2();

 private:
  void OnEnable() override;
  bool started_ = false;
};

}  // namespace tipper
