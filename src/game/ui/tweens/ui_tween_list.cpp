/*
 * Turns a list of tween groups into a timed cascade, and lets pointer events start tweens by name.
 * ShowTweens and HideTweens prepare the list and pass it to StartTweens, which works out a start
 * time for each group and either plays it at once or leaves it to a delayed call. The overloads
 * with a delay only set flags and a countdown, which OnFrame runs down before it calls the
 * immediate versions. UITBtnTrigger works apart from the lists, through the static calls of
 * UITween.
 */
#include "game/ui/tweens/ui_tween_list.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "game/ui/tweens/panel_tween.h"

namespace tipper::Velmora::Widget {

namespace {
using E = UITBtnTrigger::UITweenButtonEventType;
constexpr EnumName<E> kTriggerNames[] = {
    {"OnClick", E::OnClick}, {"OnUp", E::OnUp}, {"OnDown", E::OnDown}};

// UITween::ShowTween is also called with a name, so this wrapper gives the cascade one function of
// the exact shape it takes.
void ShowGroup(std::span<const Ref<UITween>> items, bool ignore) {
  UITween::ShowTween(items, ignore);
}
void HideGroup(std::span<const Ref<UITween>> items, bool ignore) {
  UITween::HideTween(items, ignore);
}
}  // namespace

std::span<const EnumName<E>> EnumNames(E) { return kTriggerNames; }

void UITweenList::TweenElement::Describe(Struct<TweenElement>& s) {
  s.Field("delayTime", &TweenElement::delayTime).Field("items", &TweenElement::items);
}

// Null entries are passed over, and an empty group counts as inactive.
bool UITweenList::TweenElement::CheckIfActiveItems() const {
  return std::any_of(items.begin(), items.end(), [](const Ref<UITween>& t) {
    return t && t->object().activeSelf() && t->object().activeInHierarchy();
  });
}

// The operations use the Start wrappers because ShowTweens and HideTweens are overloaded. The
// countdown fields are left out of the description.
void UITweenList::Describe(Type<UITweenList>& type) {
  type.Field("isAutoPlay", &UITweenList::isAutoPlay)
      .Field("ignoreInactiveItemDelay", &UITweenList::ignoreInactiveItemDelay)
      .Field("ignoreTimeScale", &UITweenList::ignoreTimeScale)
      .Field("showInterval", &UITweenList::showInterval)
      .Field("hideInterval", &UITweenList::hideInterval)
      .Field("hideElemntWithReverOrder", &UITweenList::hideElemntWithReverOrder)
      .Field("elementList", &UITweenList::elementList)
      .Field("elementHideList", &UITweenList::elementHideList)
      .Operation("StartShowTweens", &UITweenList::StartShowTweens)
      .Operation("StartHideTweens", &UITweenList::StartHideTweens)
      .Operation("SetTweensInitShow", &UITweenList::SetTweensInitShow)
      .Operation("SetTweenInitHide", &UITweenList::SetTweenInitHide);
}

void UITweenList::OnStart() {
  if (isAutoPlay) ShowTweens();
}

float UITweenList::StartTweens(Object& owner, const TweenEventMethod& eventMethod,
                               const std::vector<TweenElement>& elementList, float interval,
                               bool ignoreInactiveItemDelay, bool ignoreTimeScale) {
  const float step = interval > 0 ? interval : 0;
  int started = 0;
  float delays = 0;
  // Copied: starting a group may change the list it came from.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const std::vector<TweenElement> groups = elementList;
  for (const TweenElement& group : groups) {
    // A skipped group takes up neither its own delay nor an interval. With interval 0.3 and group
    // delays 0, 0.5 and 0, the starts are 0, 0.8 and 1.1 s and the result is 1.4; if the second is
    // skipped, they are 0 and 0.3 s and the result is 0.6. Activity is judged now, not when the
    // group falls due.
    if (ignoreInactiveItemDelay && !group.CheckIfActiveItems()) continue;
    delays += group.delayTime;
    StartTweens(owner, eventMethod, group.items, step * static_cast<float>(started) + delays,
                ignoreTimeScale);
    ++started;
  }
  return delays + step * static_cast<float>(started);
}

void UITweenList::StartTweens(Object& owner, const TweenEventMethod& eventMethod,
                              const std::vector<Ref<UITween>>& items, float delay,
                              bool ignoreTimeScale) {
  if (delay > 0) {
    // The function and the items are captured by value, since the caller's group copy is gone by
    // the time the call runs.
    Tweens::DelayedCall(owner, delay, [eventMethod, items] {
      eventMethod(items, true);
    }).SetUnscaled(ignoreTimeScale);
  } else {
    eventMethod(items, true);
  }
}

void UITweenList::SetTweenState(const TweenStateMethod& eventMethod,
                                const std::vector<TweenElement>& elementList) {
  // Copied, as above: a state change may change the list.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const std::vector<TweenElement> groups = elementList;
  for (const TweenElement& group : groups) eventMethod(group.items);
}

float UITweenList::ShowTweens() {
  // Groups that start later must already stand at their show start while they wait for their turn.
  SetTweensInitShow();
  return StartTweens(*this, ShowGroup, elementList, showInterval, ignoreInactiveItemDelay,
                     ignoreTimeScale);
}

float UITweenList::HideTweens() {
  FixHideOrder();
  return StartTweens(*this, HideGroup, elementHideList, hideInterval, ignoreInactiveItemDelay,
                     ignoreTimeScale);
}

void UITweenList::FixHideOrder() {
  if (!hideElemntWithReverOrder) return;
  // This replaces whatever elementHideList held. Each group keeps its own delayTime in its new
  // place.
  elementHideList.assign(elementList.rbegin(), elementList.rend());
}

void UITweenList::SetTweensInitShow() {
  SetTweenState([](std::span<const Ref<UITween>> items) { UITween::SetTweenShow(items); },
                elementList);
}

void UITweenList::SetTweenInitHide() {
  FixHideOrder();
  SetTweenState([](std::span<const Ref<UITween>> items) { UITween::SetTweenTarget(items); },
                elementHideList);
}

void UITweenList::ShowTweens(float delay) {
  delayToShow = true;
  delayToHide = false;
  delayLeft = delay;
}

void UITweenList::HideTweens(float delay) {
  delayToHide = true;
  delayToShow = false;
  delayLeft = delay;
}

void UITweenList::OnFrame() {
  if (!delayToShow && !delayToHide) return;
  delayLeft -= Runtime::Get().clock().unscaledDeltaTime();
  if (delayLeft > 0) return;
  delayLeft = -1;
  if (delayToShow) {
    // Cleared before the call, so that a new delayed request made during the cascade is not wiped
    // out. The countdown ignores ignoreTimeScale: a delay of 0.05 with frames of 0.02 s fires on
    // the third frame.
    delayToShow = false;
    ShowTweens();
  } else {
    delayToHide = false;
    HideTweens();
  }
}

void UITBtnTrigger::Describe(Type<UITBtnTrigger>& type) {
  type.Field("type", &UITBtnTrigger::type)
      .Field("useShow", &UITBtnTrigger::useShow)
      .Field("ids", &UITBtnTrigger::ids)
      .Operation("Trigger", &UITBtnTrigger::Trigger);
}

void UITBtnTrigger::Trigger() {
  // A copy keeps the loop valid if a started tween leads to a change of `ids`.
  const std::vector<std::string> names = ids;
  for (const std::string& name : names) {
    if (useShow) {
      UITween::ShowTween(name, true);
    } else {
      UITween::HideTween(name, true);
    }
  }
}

// Each handler compares `type` with its own event, so one press and release does not trigger three
// times.
void UITBtnTrigger::OnPointerClick(PointerEventData&) {
  if (type == UITweenButtonEventType::OnClick) Trigger();
}
void UITBtnTrigger::OnPointerUp(PointerEventData&) {
  if (type == UITweenButtonEventType::OnUp) Trigger();
}
void UITBtnTrigger::OnPointerDown(PointerEventData&) {
  if (type == UITweenButtonEventType::OnDown) Trigger();
}

}  // namespace tipper::Velmora::Widget
