#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/tweens.h"

namespace tipper {

class AxisTouchButton;
class CarParkGameRule;
class ImageSlot;
class RotationItem;
class Slider;
class Text;

/// A named scene event the level's tips can raise through the HUD.
struct TipEvent {
  static void Describe(Struct<TipEvent>& s);
  void Invoke() { eventAction.Raise(); }
  /// Entries with calls always differ, as events do.
  bool operator==(const TipEvent& other) const {
    return eventName == other.eventName && eventAction.wired().empty() &&
           other.eventAction.wired().empty();
  }

  std::string eventName;
  Event<> eventAction;
};

/// The level's heads-up display: countdown, counters, the info banner, the
/// pause, win and fail panels, and the crank and shovel sliders whose percents
/// drive the loader's arm joints.
class CarParkUICtrl : public Component {
 public:
  static void Describe(Type<CarParkUICtrl>& type);
  static constexpr float kPauseHideDelay = 0.5f;  ///< real seconds for the closing tween
  static constexpr float kBladeDownValue = 0.9f;  ///< crank slider above it lowers the blade

  void ShowInfo(const std::string& text);
  void FreashGoodData(const std::string& text);
  void OpenPause();
  /// The panel hides once its tween has played; opening again cancels that.
  void ClosePause();
  void OpenWin();
  void SetWinInfo(int starB, int timeB, const std::string& starCountInfoB,
                  const std::string& timeCountInfoB, const std::string& starRatioInfoB,
                  const std::string& timeRatioInfoB);
  /// Once only.
  void OpenFail();

  void OnCrankUp(bool playSound);
  void OnCrankDown(bool playSound);
  void OnShovelUp(bool playSound);
  void OnShovelDown(bool playSound);
  void ChangeToCrank();
  void ChangeToShovel();
  void ChangeToHide();
  void Hide();
  void ChangeToShow();
  void ToggleControlRoot(bool flag);
  void ToggleLoaderSliderControl(bool flag);
  void ToggleLoaderSliderControl(bool flag, bool ignorePreState);
  void ChangeVehicle(bool truckFlag);
  /// Lifts every on-screen driving button, so no axis stays pressed.
  void FreshControlState();
  void freshCrankAndShovelDirection();
  void FreshLoaderCrankAndShovel();
  void InitLoaderSlider();
  void OnTriggerTipEvent(const std::string& eventName);

  Ref<CarParkGameRule> gameRule;
  Ref<Text> gameTimeText, goodText, infoText, infoText2, levelText, missionNumber,
      stoneMissionNumber;
  Ref<SceneObject> pause, win, fail;
  Ref<Text> starTotalBonue, timeTotalBonus, totalBonus, starCountInfo, starRatioInfo, timeCountInfo,
      timeRationInfo;
  Ref<SceneObject> blackmask;
  Ref<Slider> crankSlider;   ///< the lift arm, 0 to 1
  Ref<Slider> shovelSlider;  ///< the bucket tilt, 0 to 1
  Ref<Transform> crankSliderMask, shovelSliderMask;
  Ref<SceneObject> CrankObj, ShovelObj, CrankDown, ShovelDown;
  Ref<SceneObject> controlRoots;
  Ref<ImageSlot> missionInfo;
  std::vector<TipEvent> tipEvents;

  bool isShowFail = false;
  bool freshloaderSliderValue = false;
  float crankSliderTargetValue = 0, shovelSliderTargetValue = 0;    ///< percent
  float crankSliderCurrentValue = 0, shovelSliderCurrentValue = 0;  ///< percent
  float crankSliderMoveSpeed = 2, shovelSliderMoveSpeed = 2;        ///< percent a second
  bool currentSliderControlState = true;
  Event<> hideLoaderSliderControl, changeVehicleToTruckEvent, changeVehicleToLoaderEvent;
  std::vector<Ref<RotationItem>> rotations;  ///< crank, shovel, optional second shovel
  std::vector<Ref<AxisTouchButton>> controlButtons;

 private:
  void OnEnable() override;
  void OnFrame() override;
  void FreashTime();
  void FillRotations();
  void SetArmControls(bool crank, bool shovel);
  void SetShown(const Ref<SceneObject>& object, bool shown) const;
  void PressArm(Ref<Slider>& slider, Ref<SceneObject>& down, bool lower, bool playSound);

  bool started_ = false;
  TweenHandle pauseHide_;  ///< the pause panel's delayed hide
};

}  // namespace tipper
