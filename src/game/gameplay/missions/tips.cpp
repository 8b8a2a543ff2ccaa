/*
 * Shows tutorial tips that freeze game time until the player has had time to read and then
 * confirms. The PlacedTip helpers do the showing, hiding and input test for DelayShowTip and the
 * two mission nodes, while Tip freezes and releases time itself. In each case a delayed call sets
 * readOver, and input is ignored until then. TipSlider ties a practice slider to a HUD slider, and
 * TipCtrl alternates two tweened tips without freezing time.
 */
#include "game/gameplay/missions/tips.h"

#include "engine/canvas/selectable.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/missions/park_triger.h"
#include "game/ui/tweens/ui_tween.h"

namespace tipper {

namespace {
constexpr float kFrozen = 0;
constexpr float kNormal = 1;
constexpr std::string_view kConfirmKey = "Return";
}  // namespace

// Returns false with time still running when there is no tip, so the caller can move on. The
// address of readOver is kept for kReadSeconds, so it must belong to something that lives as long
// as the owner.
bool PlacedTip::Show(Component& owner, SceneObject* tip, bool& readOver) {
  if (!tip) {
    Log::Error("{}: no tip object to show; skipped", owner.Path());
    return false;
  }
  // Detached while shown; Hide puts it back under the owner.
  tip->SetParent(nullptr);
  tip->SetActive(true);
  TimeManager::SetScale(kFrozen);
  bool* flag = &readOver;
  // Unscaled, because the line above has set the time scale to 0 and a scaled delay would never
  // run out.
  Tweens::DelayedCall(owner, kReadSeconds, [flag] { *flag = true; }).SetUnscaled();
  return true;
}

void PlacedTip::Hide(Component& owner, SceneObject* tip) {
  if (tip) {
    tip->SetActive(false);
    tip->SetParent(&owner.object());
  }
  // Outside the test, so time runs again even when there is no tip object.
  TimeManager::SetScale(kNormal);
}

// True only for the frame in which a finger touches down or the confirm key is pressed; a finger
// held from before does not count.
bool PlacedTip::PointerWentDown() {
  if (!Input::Exists()) return false;
  const Input& input = Input::Get();
  for (const Finger& finger : input.fingers()) {
    if (finger.phase == FingerPhase::kBegan) return true;
  }
  return input.GetKeyDown(kConfirmKey);
}

void Tip::Describe(Type<Tip>& type) {
  type.Field("readOver", &Tip::readOver)
      .Field("readTime", &Tip::readTime)
      .Field("clickSendMessage", &Tip::clickSendMessage)
      .Field("requireClickButton", &Tip::requireClickButton)
      .Operation("OnClickSendMessage", &Tip::OnClickSendMessage)
      .Operation("FinishTip", &Tip::FinishTip);
}

void Tip::OnEnable() {
  // Enabling the object again must not freeze time or start the reading delay a second time.
  if (shown_) return;
  shown_ = true;
  Tweens::DelayedCall(*this, readTime, [this] { readOver = true; }).SetUnscaled();
  TimeManager::SetScale(kFrozen);
}

void Tip::OnFrame() {
  // With requireClickButton set, a tap elsewhere does nothing, and the tip ends through
  // OnClickSendMessage or a direct FinishTip.
  if (readOver && !requireClickButton && PlacedTip::PointerWentDown()) FinishTip();
}

void Tip::OnClickSendMessage() {
  if (!readOver || clickSendMessage.empty()) return;
  // Posted before FinishTip, which destroys this object, the sender of the message.
  NotificationCenter::DefaultCenter().PostNotification(this, clickSendMessage);
  FinishTip();
}

void Tip::FinishTip() {
  // Cleared so that OnFrame cannot finish the tip again.
  readOver = false;
  Destroy(object());
  TimeManager::SetScale(kNormal);
}

void DelayShowTip::Describe(Type<DelayShowTip>& type) {
  type.Field("readOver", &DelayShowTip::readOver)
      .Field("delayTime", &DelayShowTip::delayTime)
      .Field("tip", &DelayShowTip::tip)
      .Operation("ShowTip", &DelayShowTip::ShowTip)
      .Operation("MissionComplete", &DelayShowTip::MissionComplete);
}

void DelayShowTip::OnEnable() {
  if (shown_) return;
  shown_ = true;
  if (tip) tip->SetActive(false);
  // The string must match the operation name registered in Describe, and so must those in the
  // other Invoke calls.
  Invoke("ShowTip", delayTime);
}

// The result is ignored: with no tip the error is logged, readOver stays false and time is not
// frozen.
void DelayShowTip::ShowTip() { PlacedTip::Show(*this, tip.get(), readOver); }

void DelayShowTip::OnFrame() {
  if (!readOver || !PlacedTip::PointerWentDown()) return;
  // Cleared before completing, so a later tap does not hide the tip again and reset the time
  // scale.
  readOver = false;
  MissionComplete();
}

void DelayShowTip::MissionComplete() { PlacedTip::Hide(*this, tip.get()); }

void TipNode::Describe(Type<TipNode>& type) {
  type.Base<MissionNode>()
      .Field("readOver", &TipNode::readOver)
      .Field("delayTime", &TipNode::delayTime)
      .Field("tip", &TipNode::tip)
      .Operation("ShowTip", &TipNode::ShowTip);
}

void TipNode::GetExData() {
  MissionNode::GetExData();
  RegisterValue(delayTime, "delayTime");
}

void TipNode::MissionInit() {
  MissionNode::MissionInit();
  if (tip) tip->SetActive(false);
}

void TipNode::MissionStart() {
  MissionNode::MissionStart();
  isActive = true;
  object().SetName(nodeName + kRunningSuffix);
  Invoke("ShowTip", delayTime);
}

void TipNode::ShowTip() {
  Log::Info("ShowTip");
  // With nothing to read, the tree must not wait for a tap.
  if (!PlacedTip::Show(*this, tip.get(), readOver)) MissionComplete();
}

void TipNode::OnFrame() {
  if (!readOver || !PlacedTip::PointerWentDown()) return;
  readOver = false;
  MissionComplete();
}

void TipNode::MissionComplete() {
  // Hidden before the base runs, so a sibling started by the completion finds time at its normal
  // scale. In the other order, Hide would undo a freeze made by that sibling.
  PlacedTip::Hide(*this, tip.get());
  MissionNode::MissionComplete();
}

void TriggerTipNode::Describe(Type<TriggerTipNode>& type) {
  type.Base<MissionNode>()
      .Field("readOver", &TriggerTipNode::readOver)
      .Field("delayTime", &TriggerTipNode::delayTime)
      .Field("tip", &TriggerTipNode::tip)
      .Field("areaTrigger", &TriggerTipNode::areaTrigger)
      .Field("DoOnce", &TriggerTipNode::DoOnce)
      .Operation("ShowTip", &TriggerTipNode::ShowTip);
}

void TriggerTipNode::MissionInit() {
  MissionNode::MissionInit();
  if (tip) tip->SetActive(false);
}

void TriggerTipNode::MissionStart() {
  MissionNode::MissionStart();
  isActive = true;
  object().SetName(nodeName + kRunningSuffix);
}

void TriggerTipNode::ShowTip() {
  // As in TipNode, a missing tip completes the node at once, since readOver would never be set.
  if (!PlacedTip::Show(*this, tip.get(), readOver)) MissionComplete();
}

void TriggerTipNode::OnFrame() {
  if (DoOnce) {
    DoOnce = false;
    if (areaTrigger && areaTrigger->hitCount > 0) Invoke("ShowTip", delayTime);
  }
  if (!readOver || !PlacedTip::PointerWentDown()) return;
  readOver = false;
  MissionComplete();
}

void TriggerTipNode::MissionComplete() {
  PlacedTip::Hide(*this, tip.get());
  MissionNode::MissionComplete();
}

void TipSlider::Describe(Type<TipSlider>& type) {
  type.Field("currentSlier", &TipSlider::currentSlier)
      .Field("targetSlider", &TipSlider::targetSlider)
      .Field("requireValue", &TipSlider::requireValue)
      .Field("targetEvent", &TipSlider::targetEvent);
}

void TipSlider::OnEnable() {
  if (bound_) return;
  bound_ = true;
  CarParkGameRule* rule = CarParkGameRule::single();
  CarParkUICtrl* hud = rule ? rule->uiCtrl.get() : nullptr;
  if (!targetSlider && hud && currentSlier) {
    // The practice slider is matched to the crank slider by object name; any other name gets the
    // shovel slider.
    bool crank =
        hud->crankSlider && currentSlier->object().name() == hud->crankSlider->object().name();
    targetSlider = crank ? hud->crankSlider : hud->shovelSlider;
  }
  if (!targetSlider || !currentSlier) {
    Log::Error("{}: no HUD slider for the practice slider; skipped", Path());
    return;
  }
  float value = targetSlider->value();
  // Starting on the required value would raise the event before the player moves anything. A
  // required 0 therefore starts at kNudge, and a required 1 at 1 - kNudge.
  if (value == requireValue) value += requireValue != 0 ? -kNudge : kNudge;
  currentSlier->SetValue(value);
}

void TipSlider::OnFrame() {
  if (!targetSlider || !currentSlier) return;
  // The practice slider leads and the HUD slider follows, so a value set on the HUD slider
  // elsewhere is overwritten each frame.
  targetSlider->SetValue(currentSlier->value());
  if (currentSlier->value() == requireValue) targetEvent.Raise();
}

void TipCtrl::Describe(Type<TipCtrl>& type) {
  type.Operation("ShowTip1", &TipCtrl::ShowTip1).Operation("ShowTip2", &TipCtrl::ShowTip2);
}

// The two operations keep scheduling each other, so started_ matters: a second start would run two
// chains side by side.
void TipCtrl::OnEnable() {
  if (started_) return;
  started_ = true;
  // A draw up to and including kSecondFirstAtMost puts Tip2 first.
  if (Runtime::Get().random().Range(0, kDraws) <= kSecondFirstAtMost) {
    ShowTip2();
  } else {
    ShowTip1();
  }
}

void TipCtrl::ShowTip1() {
  UITween::HideTween("Tip2");
  UITween::ShowTween("Tip1");
  Invoke("ShowTip2", kTurnSeconds);
}

void TipCtrl::ShowTip2() {
  UITween::HideTween("Tip1");
  UITween::ShowTween("Tip2");
  Invoke("ShowTip1", kTurnSeconds);
}

}  // namespace tipper
