/*
 * Writes the level's state into the HUD texts, opens and closes its panels, and turns two sliders
 * into motion of the loader's arm. A slider value from 0 to 1 becomes a target percent, and on
 * each frame the current percent steps toward that target and is written to the arm's joints. The
 * flag freshloaderSliderValue links the two halves: a slider change raises it, and the step that
 * reaches both targets clears it. The joints are looked up through the game rule's loader when
 * first needed, so the arm logic also runs before a loader exists. Vehicle changes and tips leave
 * through events that the scene wires up.
 */
#include "game/gameplay/level/car_park_ui_ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/gameplay/input/axis_touch_button.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/level_result.h"
#include "game/gameplay/machines/rotation_item.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/missions/in_game_mission.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "game/ui/tweens/ui_tween.h"
#include "game/ui/widgets/image_number_font.h"

namespace tipper {

namespace {
constexpr float kBlackMaskLife = 0.5f;  ///< seconds before the start curtain goes
constexpr float kPercent = 100;
constexpr const char* kServoSound = "Servo_LargeRobot02";
// Positions in rotations, which keeps the order in which the loader's child joints are found.
// Reordering those joints in the loader's hierarchy would make a slider drive the wrong one.
constexpr size_t kCrankJoint = 0, kShovelJoint = 1, kSecondShovelJoint = 2;

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

/// Percent of a slider's value, truncated: 0.999 gives 99.
float SliderPercent(const Ref<Slider>& slider) {
  return slider ? std::trunc(slider->value() * kPercent) : 0;
}

float StepToward(float current, float target, float maxStep) {
  // Returns the target itself once it is within reach, so there is no overshoot and callers may
  // compare with ==. From 0 to 100 with a step of 30 the values are 30, 60, 90, 100.
  if (std::abs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}
}  // namespace

void TipEvent::Describe(Struct<TipEvent>& s) {
  s.Field("eventName", &TipEvent::eventName).Field("eventAction", &TipEvent::eventAction);
}

// ToggleLoaderSliderControl has two overloads, so the cast names the one with a single bool; a
// bare member pointer would be ambiguous. State built at run time, such as rotations,
// controlButtons and freshloaderSliderValue, is not listed.
void CarParkUICtrl::Describe(Type<CarParkUICtrl>& type) {
  type.Field("gameRule", &CarParkUICtrl::gameRule)
      .Field("gameTimeText", &CarParkUICtrl::gameTimeText)
      .Field("goodText", &CarParkUICtrl::goodText)
      .Field("infoText", &CarParkUICtrl::infoText)
      .Field("infoText2", &CarParkUICtrl::infoText2)
      .Field("levelText", &CarParkUICtrl::levelText)
      .Field("missionNumber", &CarParkUICtrl::missionNumber)
      .Field("stoneMissionNumber", &CarParkUICtrl::stoneMissionNumber)
      .Field("pause", &CarParkUICtrl::pause)
      .Field("win", &CarParkUICtrl::win)
      .Field("fail", &CarParkUICtrl::fail)
      .Field("starTotalBonue", &CarParkUICtrl::starTotalBonue)
      .Field("timeTotalBonus", &CarParkUICtrl::timeTotalBonus)
      .Field("totalBonus", &CarParkUICtrl::totalBonus)
      .Field("starCountInfo", &CarParkUICtrl::starCountInfo)
      .Field("starRatioInfo", &CarParkUICtrl::starRatioInfo)
      .Field("timeCountInfo", &CarParkUICtrl::timeCountInfo)
      .Field("timeRationInfo", &CarParkUICtrl::timeRationInfo)
      .Field("blackmask", &CarParkUICtrl::blackmask)
      .Field("crankSlider", &CarParkUICtrl::crankSlider)
      .Field("shovelSlider", &CarParkUICtrl::shovelSlider)
      .Field("crankSliderMask", &CarParkUICtrl::crankSliderMask)
      .Field("shovelSliderMask", &CarParkUICtrl::shovelSliderMask)
      .Field("CrankObj", &CarParkUICtrl::CrankObj)
      .Field("ShovelObj", &CarParkUICtrl::ShovelObj)
      .Field("CrankDown", &CarParkUICtrl::CrankDown)
      .Field("ShovelDown", &CarParkUICtrl::ShovelDown)
      .Field("controlRoots", &CarParkUICtrl::controlRoots)
      .Field("missionInfo", &CarParkUICtrl::missionInfo)
      .Field("tipEvents", &CarParkUICtrl::tipEvents)
      .Field("isShowFail", &CarParkUICtrl::isShowFail)
      .Field("crankSliderMoveSpeed", &CarParkUICtrl::crankSliderMoveSpeed)
      .Field("shovelSliderMoveSpeed", &CarParkUICtrl::shovelSliderMoveSpeed)
      .Field("crankSliderTargetValue", &CarParkUICtrl::crankSliderTargetValue)
      .Field("shovelSliderTargetValue", &CarParkUICtrl::shovelSliderTargetValue)
      .Field("crankSliderCurrentValue", &CarParkUICtrl::crankSliderCurrentValue)
      .Field("shovelSliderCurrentValue", &CarParkUICtrl::shovelSliderCurrentValue)
      .Field("currentSliderControlState", &CarParkUICtrl::currentSliderControlState)
      .Field("hideLoaderSliderControl", &CarParkUICtrl::hideLoaderSliderControl)
      .Field("changeVehicleToTruckEvent", &CarParkUICtrl::changeVehicleToTruckEvent)
      .Field("changeVehicleToLoaderEvent", &CarParkUICtrl::changeVehicleToLoaderEvent)
      .Operation("ShowInfo", &CarParkUICtrl::ShowInfo)
      .Operation("FreashGoodData", &CarParkUICtrl::FreashGoodData)
      .Operation("OpenPause", &CarParkUICtrl::OpenPause)
      .Operation("ClosePause", &CarParkUICtrl::ClosePause)
      .Operation("OpenWin", &CarParkUICtrl::OpenWin)
      .Operation("OpenFail", &CarParkUICtrl::OpenFail)
      .Operation("OnCrankUp", &CarParkUICtrl::OnCrankUp)
      .Operation("OnCrankDown", &CarParkUICtrl::OnCrankDown)
      .Operation("OnShovelUp", &CarParkUICtrl::OnShovelUp)
      .Operation("OnShovelDown", &CarParkUICtrl::OnShovelDown)
      .Operation("ChangeToCrank", &CarParkUICtrl::ChangeToCrank)
      .Operation("ChangeToShovel", &CarParkUICtrl::ChangeToShovel)
      .Operation("ChangeToHide", &CarParkUICtrl::ChangeToHide)
      .Operation("Hide", &CarParkUICtrl::Hide)
      .Operation("ChangeToShow", &CarParkUICtrl::ChangeToShow)
      .Operation("ToggleControlRoot", &CarParkUICtrl::ToggleControlRoot)
      .Operation("ToggleLoaderSliderControl", static_cast<void (CarParkUICtrl::*)(bool)>(
                                                  &CarParkUICtrl::ToggleLoaderSliderControl))
      .Operation("ChangeVehicle", &CarParkUICtrl::ChangeVehicle)
      .Operation("FreshControlState", &CarParkUICtrl::FreshControlState)
      .Operation("freshCrankAndShovelDirection", &CarParkUICtrl::freshCrankAndShovelDirection)
      .Operation("FreshLoaderCrankAndShovel", &CarParkUICtrl::FreshLoaderCrankAndShovel)
      .Operation("InitLoaderSlider", &CarParkUICtrl::InitLoaderSlider)
      .Operation("OnTriggerTipEvent", &CarParkUICtrl::OnTriggerTipEvent);
}

void CarParkUICtrl::OnEnable() {
  // The setup runs on the first enable; enabling the HUD again must not put the sliders back to
  // their start.
  if (started_) return;
  started_ = true;
  if (!gameRule) gameRule = Ref<CarParkGameRule>(CarParkGameRule::single());
  if (blackmask) {
    // The delayed call keeps its own reference and tests it when it fires, as the curtain may be
    // gone by then.
    Ref<SceneObject> mask = blackmask;
    Tweens::DelayedCall(*this, kBlackMaskLife, [mask] {
      if (mask) Destroy(*mask);
    });
  }
  // Comes after gameRule is filled in, because raising the arms reads it to find the loader's
  // joints and the snow blade.
  ChangeToCrank();
}

void CarParkUICtrl::OnFrame() {
  FreashTime();
  FreshLoaderCrankAndShovel();
}

void CarParkUICtrl::FreashTime() {
  if (!gameRule) return;
  SetText(gameTimeText, GameTimeText(gameRule->time));
  SetText(levelText, "LEVEL" + std::to_string(gameRule->level()));
  // Without a mission object the two counters keep their last text. One of three missions done
  // reads "1/3".
  if (const InGameMission* missions = gameRule->ingameMission.get()) {
    SetText(missionNumber, std::to_string(missions->nowmMissionNumber) + "/" +
                               std::to_string(missions->allMissionNumber));
    SetText(stoneMissionNumber, std::to_string(missions->nowstoneMissionNumber) + "/" +
                                    std::to_string(missions->allStoneMissionNumber));
  }
}

void CarParkUICtrl::SetShown(const Ref<SceneObject>& object, bool shown) const {
  // Objects left unwired in the scene are skipped, so callers pass their references without
  // testing them.
  if (object) object->SetActive(shown);
}

void CarParkUICtrl::ShowInfo(const std::string& text) {
  SetText(infoText, text);
  SetText(infoText2, text);
  UITween::ShowTween("ShowInfo");
}

void CarParkUICtrl::FreashGoodData(const std::string& text) { SetText(goodText, text); }

void CarParkUICtrl::OpenPause() {
  // A hide left over from ClosePause would otherwise switch off the panel that is being opened, if
  // both happen within kPauseHideDelay.
  pauseHide_.Kill();
  SetShown(pause, true);
  UITween::ShowTween("Pause");
}

void CarParkUICtrl::ClosePause() {
  UITween::HideTween("Pause");
  // Closing twice in a row restarts the wait and leaves a single pending hide.
  pauseHide_.Kill();
  // The delay runs on unscaled time, so the panel still goes away when the game's time scale is 0.
  pauseHide_ =
      Tweens::DelayedCall(*this, kPauseHideDelay, [this] { SetShown(pause, false); }).SetUnscaled();
}

void CarParkUICtrl::OpenWin() {
  SetShown(win, true);
  UITween::ShowTween("win");
}

void CarParkUICtrl::SetWinInfo(int starB, int timeB, const std::string& starCountInfoB,
                               const std::string& timeCountInfoB, const std::string& starRatioInfoB,
                               const std::string& timeRatioInfoB) {
  SetText(starTotalBonue, std::to_string(starB));
  SetText(timeTotalBonus, std::to_string(timeB));
  // The total is computed here and not passed in, so it agrees with the two parts: 300 and 120
  // show 420.
  SetText(totalBonus, std::to_string(starB + timeB));
  SetText(starCountInfo, starCountInfoB);
  SetText(timeCountInfo, timeCountInfoB);
  SetText(starRatioInfo, starRatioInfoB);
  SetText(timeRationInfo, timeRatioInfoB);
}

void CarParkUICtrl::OpenFail() {
  // The flag stays set after the first call, so repeated failure reports do not replay the sound
  // or the tween.
  if (isShowFail) return;
  isShowFail = true;
  if (Audio::Exists()) Audio::Get().PlaySound("Fail");
  SetShown(fail, true);
  UITween::ShowTween("Fail");
}

// Shared by the four arm buttons. Lowering puts the slider at 1 and hides the down object; raising
// puts it at 0 and shows that object.
void CarParkUICtrl::PressArm(Ref<Slider>& slider, Ref<SceneObject>& down, bool lower,
                             bool playSound) {
  SetShown(down, !lower);
  if (slider) slider->SetValue(lower ? 1.0f : 0.0f);
  // Must follow the slider change, because it reads the sliders back to work out the new targets.
  freshCrankAndShovelDirection();
  if (playSound && Audio::Exists()) Audio::Get().PlaySound(kServoSound);
}

void CarParkUICtrl::OnCrankUp(bool playSound) {
  PressArm(crankSlider, CrankDown, false, playSound);
}
void CarParkUICtrl::OnCrankDown(bool playSound) {
  PressArm(crankSlider, CrankDown, true, playSound);
}
void CarParkUICtrl::OnShovelUp(bool playSound) {
  PressArm(shovelSlider, ShovelDown, false, playSound);
}
void CarParkUICtrl::OnShovelDown(bool playSound) {
  PressArm(shovelSlider, ShovelDown, true, playSound);
}

void CarParkUICtrl::SetArmControls(bool crank, bool shovel) {
  SetShown(CrankObj, crank);
  SetShown(ShovelObj, shovel);
}

// Switching controls also sends both arms up, silently, so the arm does not stay lowered under a
// control that is now hidden. Each of the two presses refreshes the targets and messages the
// blade; by the second the crank slider is at 0, so the last message raises the blade.
void CarParkUICtrl::ChangeToCrank() {
  SetArmControls(true, false);
  OnShovelUp(false);
  OnCrankUp(false);
}

void CarParkUICtrl::ChangeToShovel() {
  SetArmControls(false, true);
  OnShovelUp(false);
  OnCrankUp(false);
}

// Hides both controls and sends both arms up, where Hide leaves the sliders and the arm's targets
// as they are.
void CarParkUICtrl::ChangeToHide() {
  SetArmControls(false, false);
  OnShovelUp(false);
  OnCrankUp(false);
}

void CarParkUICtrl::Hide() { SetArmControls(false, false); }

// Brings back the crank control alone; the shovel control keeps whatever state it had.
void CarParkUICtrl::ChangeToShow() { SetShown(CrankObj, true); }

void CarParkUICtrl::ToggleControlRoot(bool flag) { SetShown(controlRoots, flag); }

void CarParkUICtrl::ToggleLoaderSliderControl(bool flag) { ToggleLoaderSliderControl(flag, true); }

void CarParkUICtrl::ToggleLoaderSliderControl(bool flag, bool /*ignorePreState*/) {
  currentSliderControlState = flag;
  // The joints must be known before their percents are read below.
  FillRotations();
  if (flag) {
    // The arm's real pose wins; the last percent held here stands in when the joint has not been
    // found.
    float crank = rotations.size() > kCrankJoint && rotations[kCrankJoint]
                      ? static_cast<float>(rotations[kCrankJoint]->GetCurrentValuePercent())
                      : crankSliderCurrentValue;
    float shovel = rotations.size() > kShovelJoint && rotations[kShovelJoint]
                       ? static_cast<float>(rotations[kShovelJoint]->GetCurrentValuePercent())
                       : shovelSliderCurrentValue;
    // With target and current equal there is no distance left to travel, so a move in progress
    // ends here. A crank joint at 40 gives 40 for both and a slider at 0.4.
    crankSliderTargetValue = crankSliderCurrentValue = crank;
    shovelSliderTargetValue = shovelSliderCurrentValue = shovel;
    // Taking the sliders over from the arm's pose must not move it.
    if (crankSlider) crankSlider->SetValueWithoutNotify(crank / kPercent);
    if (shovelSlider) shovelSlider->SetValueWithoutNotify(shovel / kPercent);
  } else {
    // Raised on each call with false, even if the sliders were already off.
    hideLoaderSliderControl.Raise();
  }
  // The masks are shown and hidden by scale, which leaves their objects active.
  Vec3 scale = flag ? Vec3(1) : Vec3(0);
  if (crankSliderMask) crankSliderMask->SetLocalScale(scale);
  if (shovelSliderMask) shovelSliderMask->SetLocalScale(scale);
}

void CarParkUICtrl::ChangeVehicle(bool truckFlag) {
  if (truckFlag) {
    changeVehicleToTruckEvent.Raise();
  } else {
    changeVehicleToLoaderEvent.Raise();
  }
  // Runs after the listeners have switched vehicles, for either direction, so a button held for
  // the old vehicle is let go.
  FreshControlState();
}

void CarParkUICtrl::FreshControlState() {
  // The buttons are gathered on the first call that finds some and reused afterwards. While the
  // list is empty the search is repeated, which covers controlRoots being set late.
  if (controlButtons.empty() && controlRoots) {
    for (AxisTouchButton* button : controlRoots->GetComponentsInChildren<AxisTouchButton>(true)) {
      controlButtons.emplace_back(button);
    }
  }
  for (Ref<AxisTouchButton>& button : controlButtons) {
    if (button) button->Release();
  }
}

void CarParkUICtrl::freshCrankAndShovelDirection() {
  // A slider at 0.5 gives a target of 50; a missing slider gives 0.
  crankSliderTargetValue = SliderPercent(crankSlider);
  shovelSliderTargetValue = SliderPercent(shovelSlider);
  // With the flag still clear this returns at once and the motion starts in a later OnFrame. With
  // a move already under way it takes one step toward the new targets.
  FreshLoaderCrankAndShovel();
  freshloaderSliderValue = true;
  // The blade follows the slider and not the arm, so it is told to drop or lift at once while the
  // joints are still travelling. A value of 0.95 lowers it; exactly kBladeDownValue does not.
  if (gameRule && gameRule->loaderSnowClearer && crankSlider) {
    // The blade sits on the ground only with the arm right down.
    bool lower = crankSlider->value() > kBladeDownValue;
    gameRule->loaderSnowClearer->object().SendMessage("ToggleClearer", Arg(lower));
  }
}

void CarParkUICtrl::FillRotations() {
  // Fills the list once and then keeps it. An empty list is tried again on each call, since the
  // loader may appear after the HUD.
  if (!rotations.empty() || !gameRule || !gameRule->userLoader) return;
  for (RotationItem* joint :
       gameRule->userLoader->object().GetComponentsInChildren<RotationItem>(true)) {
    rotations.emplace_back(joint);
  }
}

void CarParkUICtrl::FreshLoaderCrankAndShovel() {
  // At rest the joints are not written, which leaves them free to be posed by other code.
  if (!freshloaderSliderValue) return;
  float dt = Time::deltaTime();
  // Speeds are in percent a second, so the step grows with the frame time. At speed 2 a frame of
  // 0.02 seconds moves 0.04 percent, and the full way from 0 to 100 takes 50 seconds.
  crankSliderCurrentValue =
      StepToward(crankSliderCurrentValue, crankSliderTargetValue, crankSliderMoveSpeed * dt);
  shovelSliderCurrentValue =
      StepToward(shovelSliderCurrentValue, shovelSliderTargetValue, shovelSliderMoveSpeed * dt);
  FillRotations();
  auto set = [this](size_t joint, float percent) {
    // The size test is what makes the second shovel joint optional, and lets this run with no
    // loader at all.
    if (joint < rotations.size() && rotations[joint]) {
      // Joints take whole percents: 57.8 is written as 57, so at low speed a joint holds still for
      // several frames while the float goes on adding up.
      rotations[joint]->SetPercentValue(static_cast<int>(percent));
    }
  };
  set(kCrankJoint, crankSliderCurrentValue);
  set(kShovelJoint, shovelSliderCurrentValue);
  set(kSecondShovelJoint, shovelSliderCurrentValue);
  // The exact comparison is sound because StepToward returns the target itself. The joints were
  // written just above, so the final pose is in place before the flag drops.
  if (crankSliderCurrentValue == crankSliderTargetValue &&
      shovelSliderCurrentValue == shovelSliderTargetValue) {
    freshloaderSliderValue = false;
  }
}

void CarParkUICtrl::InitLoaderSlider() {
  freshCrankAndShovelDirection();
  // Skips the travel: with current already at target, the pass below writes the final pose at once
  // and then clears the flag. A slider at 0.25 puts its joint straight at 25.
  crankSliderCurrentValue = crankSliderTargetValue;
  shovelSliderCurrentValue = shovelSliderTargetValue;
  freshloaderSliderValue = true;
  FreshLoaderCrankAndShovel();
}

void CarParkUICtrl::OnTriggerTipEvent(const std::string& eventName) {
  // Copied first: an action may change the list.
  std::vector<TipEvent> events = tipEvents;
  for (TipEvent& entry : events) {
    // Entries that share a name are all raised, in list order; a name with no entry does nothing.
    if (entry.eventName == eventName) entry.Invoke();
  }
}

}  // namespace tipper
