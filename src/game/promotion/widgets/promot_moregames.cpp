/*
 * Runs a tabbed window whose pages slide sideways between a left, a centre and a right marker. On
 * start one tab is opened without motion and the other pages are parked. Afterwards OnTapClick
 * matches a button to its tab and ChangeToTap swaps the two pages. currentTap holds a copy of the
 * tab shown and gives the slide its direction, and slides still running are finished before a new
 * swap begins.
 */
#include "game/promotion/widgets/promot_moregames.h"

#include <algorithm>

#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/widgets/promot_scroll_list.h"

namespace tipper {

void PromotMoregameTapButton::Describe(Type<PromotMoregameTapButton>& type) {
  type.Field("onClickEvent", &PromotMoregameTapButton::onClickEvent)
      .Field("stateImage", &PromotMoregameTapButton::stateImage)
      .Field("onStateSprite", &PromotMoregameTapButton::onStateSprite)
      .Field("offStateSprite", &PromotMoregameTapButton::offStateSprite)
      .Field("stateLable", &PromotMoregameTapButton::stateLable)
      .Field("onStateLableColor", &PromotMoregameTapButton::onStateLableColor)
      .Field("offStateLableColor", &PromotMoregameTapButton::offStateLableColor)
      .Operation("InvokeClickEvent", &PromotMoregameTapButton::InvokeClickEvent);
}

// The image and the label are each optional; a button with only one of them shows its state by
// that one.
void PromotMoregameTapButton::SetButtonStateView(bool flag) {
  if (stateImage) stateImage->SetSprite(flag ? onStateSprite : offStateSprite);
  if (stateLable) stateLable->SetColor(flag ? onStateLableColor : offStateLableColor);
}

void PromotMoregamesTap::Describe(Struct<PromotMoregamesTap>& s) {
  s.Field("tapIndex", &PromotMoregamesTap::tapIndex)
      .Field("disactiveInHide", &PromotMoregamesTap::disactiveInHide)
      .Field("tapButton", &PromotMoregamesTap::tapButton)
      .Field("tapWindow", &PromotMoregamesTap::tapWindow)
      .Field("scrollList", &PromotMoregamesTap::scrollList);
}

// Compares every field, so ChangeToTap can tell from copies whether the tab asked for is already
// shown and which button to light.
bool PromotMoregamesTap::operator==(const PromotMoregamesTap& other) const {
  return tapIndex == other.tapIndex && disactiveInHide == other.disactiveInHide &&
         tapButton == other.tapButton && tapWindow == other.tapWindow &&
         scrollList == other.scrollList;
}

// The result points into the given vector, so it holds only until that vector changes. Tabs
// without a button are passed over, and with no match the result is null.
const PromotMoregamesTap* PromotMoregamesTap::GetTapByButton(
    const std::vector<PromotMoregamesTap>& taps, const PromotMoregameTapButton* tapButton) {
  for (const PromotMoregamesTap& tap : taps) {
    if (tap.tapButton && tap.tapButton.get() == tapButton) return &tap;
  }
  return nullptr;
}

// The three markers are Required since parking and sliding take their positions from them.
void PromotMoregames::Describe(Type<PromotMoregames>& type) {
  type.Field("destroyToClose", &PromotMoregames::destroyToClose)
      .Field("hideTweenType", &PromotMoregames::hideTweenType)
      .Field("showTweenType", &PromotMoregames::showTweenType)
      .Field("tweenDuration", &PromotMoregames::tweenDuration)
      .Field("leftSideHideTransform", &PromotMoregames::leftSideHideTransform, Required)
      .Field("centerShowTransform", &PromotMoregames::centerShowTransform, Required)
      .Field("rightSideHideTransform", &PromotMoregames::rightSideHideTransform, Required)
      .Field("taps", &PromotMoregames::taps)
      .Field("currentTap", &PromotMoregames::currentTap)
      .Operation("Close", &PromotMoregames::Close)
      .Operation("OnTapClick", &PromotMoregames::OnTapClick)
      .Operation("CaculateScrollContentSize", &PromotMoregames::CaculateScrollContentSize);
}

// Without destroyToClose the window is only switched off and keeps its tabs and currentTap.
void PromotMoregames::Close() {
  if (destroyToClose) {
    Destroy(object());
  } else {
    object().SetActive(false);
  }
}

void PromotMoregames::OnTapClick(PromotMoregameTapButton* evt) {
  const PromotMoregamesTap* tap = PromotMoregamesTap::GetTapByButton(taps, evt);
  if (!tap) {
    PromotDebug::LogError("Cann't Find Target TapWindow");
    return;
  }
  ChangeToTap(tap, false);
}

void PromotMoregames::CaculateScrollContentSize() {
  for (const PromotMoregamesTap& tap : taps) {
    if (tap.scrollList) tap.scrollList->CaculateScrollContentSize();
  }
}

void PromotMoregames::InitTapWindows() {
  if (taps.empty()) {
    PromotDebug::LogError("Error Tap Window Count");
    return;
  }
  // A button preset in currentTap picks the tab to open; otherwise it is the first in the vector,
  // whatever its tapIndex.
  const PromotMoregamesTap* initTap =
      currentTap.tapButton ? PromotMoregamesTap::GetTapByButton(taps, currentTap.tapButton.get())
                           : &taps.front();
  // Cleared first, or ChangeToTap would find a fully preset currentTap equal to the opening tab
  // and return before showing it.
  currentTap = {};
  for (const PromotMoregamesTap& tap : taps) {
    if (&tap != initTap) Park(tap, leftSideHideTransform);
  }
  ChangeToTap(initTap, true);
}

// Puts a page aside at once, with no slide. A tab without disactiveInHide is moved but stays
// active.
void PromotMoregames::Park(const PromotMoregamesTap& tap, const Ref<RectTransform>& side) {
  if (!tap.tapWindow) return;
  if (side) tap.tapWindow->SetAnchoredPosition(side->anchoredPosition());
  if (tap.disactiveInHide) tap.tapWindow->object().SetActive(false);
}

// The page first jumps to the start marker, then moves in unscaled time, so it keeps going while
// game time is stopped.
void PromotMoregames::Slide(const PromotMoregamesTap& tap, const Ref<RectTransform>& from,
                            const Ref<RectTransform>& to, Ease ease, bool hideAtEnd) {
  if (!tap.tapWindow || !from || !to) return;
  Ref<RectTransform> page = tap.tapWindow;
  page->SetAnchoredPosition(from->anchoredPosition());
  // The page is tested again at each step, as it may be gone before the slide ends.
  Tween slide = Tweens::To<Vec2>(
      *this, [page] { return page ? page->anchoredPosition() : Vec2(0); },
      [page](Vec2 v) {
        if (page) page->SetAnchoredPosition(v);
      },
      to->anchoredPosition(), tweenDuration);
  // The callback drops the slide's own handle, so finished slides do not pile up in
  // inTweeningTweens.
  slide.SetEase(ease).SetUnscaled().OnComplete([this, page, hideAtEnd, slide] {
    if (hideAtEnd && page) page->object().SetActive(false);
    std::erase(inTweeningTweens, slide);
  });
  inTweeningTweens.push_back(slide);
}

// Each slide leaves the list before it is killed, so the loop ends whether or not the kill runs
// the callback that erases it.
void PromotMoregames::CompleteSlides() {
  while (!inTweeningTweens.empty()) {
    Tween slide = inTweeningTweens.front();
    inTweeningTweens.erase(inTweeningTweens.begin());
    slide.Kill(true);
  }
}

void PromotMoregames::ChangeToTap(const PromotMoregamesTap* nextTap, bool withoutTween) {
  if (!nextTap) return;
  if (nextTap->scrollList) nextTap->scrollList->CaculateScrollContentSize();
  // Copied because currentTap is overwritten next, while the old tab is still needed to move its
  // page away.
  const PromotMoregamesTap previous = currentTap;
  const PromotMoregamesTap next = *nextTap;
  currentTap = next;
  // Choosing the tab already shown only refreshes its list's size; no page moves.
  if (next == previous) return;
  for (const PromotMoregamesTap& tap : taps) {
    if (tap.tapButton) tap.tapButton->SetButtonStateView(tap == next);
  }
  // Must come before the next page is activated. After a quick change from A to B and back, A's
  // unfinished hide slide ends by switching A off, and SetActive below turns it on again.
  CompleteSlides();
  if (next.tapWindow) {
    next.tapWindow->object().SetAsLastSibling();
    next.tapWindow->object().SetActive(true);
  }
  if (withoutTween) {
    Park(previous, leftSideHideTransform);
    if (next.tapWindow && centerShowTransform)
      next.tapWindow->SetAnchoredPosition(centerShowTransform->anchoredPosition());
    return;
  }
  // From tapIndex 0 to 2 the old page leaves to the left and the new one enters from the right;
  // from 2 to 0 both go the other way. Equal indexes, or no previous page, count as forward.
  const bool forward = !previous.tapWindow || previous.tapIndex <= next.tapIndex;
  Slide(previous, centerShowTransform, forward ? leftSideHideTransform : rightSideHideTransform,
        hideTweenType, previous.disactiveInHide);
  Slide(next, forward ? rightSideHideTransform : leftSideHideTransform, centerShowTransform,
        showTweenType, false);
}

}  // namespace tipper
