/*
 * Counts down while no finger is down and, when time runs out, advances a page list, a scroll view
 * or both, then raises an event. A touch puts the countdown back to its starting value on each
 * frame it lasts, so the wait begins at release. Each step first sets the time to the next one,
 * which the content move also uses to limit its tween. Direction and loop type decide what happens
 * at the ends, and a Yoyo turn changes the stored direction for later steps.
 */
#include "game/ui/lists/empty_touch_auto_action_deal.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/canvas/layout.h"
#include "engine/canvas/pointer_events.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/promotion/widgets/promot_scroll_list_page.h"

namespace tipper {

namespace {
constexpr EnumName<EmptyTouchAutoActionDeal::LoopType> kLoopNames[] = {
    {"Restart", EmptyTouchAutoActionDeal::LoopType::Restart},
    {"Yoyo", EmptyTouchAutoActionDeal::LoopType::Yoyo}};
/// A range whose squared length is below this counts as not yet measured.
constexpr float kUnmeasuredRange = 1e-10f;
}  // namespace

std::span<const EnumName<EmptyTouchAutoActionDeal::LoopType>> EnumNames(
    EmptyTouchAutoActionDeal::LoopType) {
  return kLoopNames;
}

void EmptyTouchAutoActionDeal::Describe(Type<EmptyTouchAutoActionDeal>& type) {
  type.Field("testInfo", &EmptyTouchAutoActionDeal::testInfo)
      .Field("ignoreTimeScale", &EmptyTouchAutoActionDeal::ignoreTimeScale)
      .Field("detectTouchDelay", &EmptyTouchAutoActionDeal::detectTouchDelay)
      .Field("actionIntervalAfterPointUp", &EmptyTouchAutoActionDeal::actionIntervalAfterPointUp)
      .Field("actionIntervalAfterPreAction",
             &EmptyTouchAutoActionDeal::actionIntervalAfterPreAction)
      .Field("addtionActionAfterAutoAction",
             &EmptyTouchAutoActionDeal::addtionActionAfterAutoAction)
      .Field("moveDirection", &EmptyTouchAutoActionDeal::moveDirection)
      .Field("moveLoopType", &EmptyTouchAutoActionDeal::moveLoopType)
      .Field("maxPageOffset", &EmptyTouchAutoActionDeal::maxPageOffset)
      .Field("pageSelect", &EmptyTouchAutoActionDeal::pageSelect)
      .Field("scrollRect", &EmptyTouchAutoActionDeal::scrollRect)
      .Field("elementOffset", &EmptyTouchAutoActionDeal::elementOffset)
      .Field("scrollContentTweenDuration", &EmptyTouchAutoActionDeal::scrollContentTweenDuration)
      .Field("alwayCaculatePositionRange", &EmptyTouchAutoActionDeal::alwayCaculatePositionRange)
      .Field("scrollAxis", &EmptyTouchAutoActionDeal::scrollAxis)
      .Field("contentPositionRange", &EmptyTouchAutoActionDeal::contentPositionRange)
      .Operation("TriggerAutoAction", &EmptyTouchAutoActionDeal::TriggerAutoAction);
}

int EmptyTouchAutoActionDeal::currentScreenTouchCount() {
  int count = 0;
  for (const FingerState& finger : UiEvents::Get().input().fingers) count += finger.down ? 1 : 0;
  return count;
}

float EmptyTouchAutoActionDeal::deltaTime() const {
  return ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
}

// The wait after a touch falls back to the step interval when it is zero or negative: 2 and 1 give
// 2, while 0 and 1 give 1.
float EmptyTouchAutoActionDeal::RestartInterval() const {
  return actionIntervalAfterPointUp > 0 ? actionIntervalAfterPointUp : actionIntervalAfterPreAction;
}

void EmptyTouchAutoActionDeal::OnStart() {
  detectTouchDelayLeft = detectTouchDelay;
  // The field starts at -1, so without this the first untouched frame would already trigger a
  // step.
  nextActionTimeLeft = RestartInterval();
}

void EmptyTouchAutoActionDeal::OnFrame() {
  // Timers go first, so the test text shows this frame's values.
  CheckTimeValues();
  FreshTestInfo();
}

// With the defaults, the first step comes just over 2 seconds after release and later ones about
// every second. The time by which a frame overshoots is dropped, not carried into the next
// interval.
void EmptyTouchAutoActionDeal::CheckTimeValues() {
  if (detectTouchDelayLeft > 0) detectTouchDelayLeft -= deltaTime();
  if (currentScreenTouchCount() == 0) {
    nextActionTimeLeft -= deltaTime();
    if (nextActionTimeLeft < 0) TriggerAutoAction();
  } else {
    nextActionTimeLeft = RestartInterval();
  }
}

void EmptyTouchAutoActionDeal::TriggerAutoAction() {
  // Must precede ContentMove, which reads this value as the upper limit of its tween's duration.
  nextActionTimeLeft = actionIntervalAfterPreAction;
  if (pageSelect) PageStep();
  if (scrollRect) ContentMove();
  addtionActionAfterAutoAction.Raise();
}

void EmptyTouchAutoActionDeal::PageStep() {
  PromotScrollListPageSelect& pages = *pageSelect;
  const int now = pages.nowPage();
  // The last page a forward step may reach: 5 pages with a maxPageOffset of 1 give index 3.
  const int last = pages.maxPage() - 1 - maxPageOffset;
  auto endRule = [&] {
    if (moveLoopType == LoopType::Yoyo) {
      // Turning before stepping makes this very step lead away from the end, so no interval is
      // lost there.
      moveDirection = -moveDirection;
      pages.PageStep(moveDirection);
    } else {
      // Only `now` tells the two ends apart: from page 3 of the example it goes to 0, and going
      // backwards from 0 it goes to 3.
      pages.SetAndClampNowPageIndex(now != 0 ? 0 : last);
    }
  };
  if (moveDirection == -1) {
    if (now != 0) {
      pages.PageStep(-1);
    } else {
      endRule();
    }
  } else if (moveDirection == 1) {
    if (now < last) {
      pages.PageStep(1);
    } else {
      endRule();
    }
  } else {
    // Other step sizes get no end rule here, so neither loop type applies to them.
    pages.PageStep(moveDirection);
  }
}

void EmptyTouchAutoActionDeal::CaculateScrollRectContentPositionRange() {
  if (!scrollRect || !scrollRect->content) return;
  // The axis has to be known before the range, which is measured along it. On an early return the
  // previous range stays in place.
  scrollAxis = ScrollRectAdjust::GetScrollRectDirectionAxis(*scrollRect);
  auto* view = dynamic_cast<RectTransform*>(&scrollRect->transform());
  if (!view) return;
  contentPositionRange =
      ScrollRectAdjust::GetPositionRange(*view, *scrollRect->content, scrollAxis);
}

void EmptyTouchAutoActionDeal::ContentMove() {
  if (!scrollRect || !scrollRect->content) return;
  const float measured = contentPositionRange.x * contentPositionRange.x +
                         contentPositionRange.y * contentPositionRange.y;
  // The default range of zero counts as unmeasured, so the first move measures it. Later moves
  // reuse the result unless alwayCaculatePositionRange is set, as needed when the content or view
  // changes size.
  if (alwayCaculatePositionRange || measured < kUnmeasuredRange) {
    CaculateScrollRectContentPositionRange();
  }
  // The old tween is ended before the position is read, so two moves never drive the content at
  // once.
  if (preTweener.active()) preTweener.Kill(true);
  preTweener = {};
  RectTransform& content = *scrollRect->content;
  const int axis = scrollAxis == RectAxis::Horizontal ? 0 : 1;
  const float p = content.anchoredPosition()[axis];
  // The x and y of the range are its minimum and maximum along the one axis, not horizontal and
  // vertical parts.
  const float low = contentPositionRange.x, high = contentPositionRange.y;
  const float step = static_cast<float>(elementOffset);
  float target;
  const bool atEnd = (moveDirection == -1 && p <= low) || (moveDirection == 1 && p >= high);
  if (atEnd) {
    if (moveLoopType == LoopType::Yoyo) {
      moveDirection = -moveDirection;
      target = p + static_cast<float>(moveDirection) * step;
    } else {
      // Jumps to the opposite end. With a range of -300 to 0, moving forwards at 0 targets -300;
      // Yoyo with a step of 100 would target -100.
      target = p > low ? low : high;
    }
  } else {
    target = p + static_cast<float>(moveDirection) * step;
  }
  // A partial last step stops at the edge: from -250 backwards by 100 gives -350, clamped to -300.
  // min and max order the bounds, since std::clamp requires low not above high.
  target = std::clamp(target, std::min(low, high), std::max(low, high));
  Ref<RectTransform> ref(&content);
  preTweener = Tweens::To<float>(
                   *this, [ref, axis] { return ref ? ref->anchoredPosition()[axis] : 0.0f; },
                   [ref, axis](float v) {
                     if (!ref) return;
                     // Only the scrolled axis is written; the other keeps its current value.
                     Vec2 at = ref->anchoredPosition();
                     at[axis] = v;
                     ref->SetAnchoredPosition(at);
                   },
                   target, std::min(scrollContentTweenDuration, nextActionTimeLeft))
                   .SetUnscaled(ignoreTimeScale)
                   .SetTarget(content);
}

void EmptyTouchAutoActionDeal::FreshTestInfo() {
  if (!testInfo) return;
  testInfo->SetText(fmt::format(
      "{0} -> TouchDelay {1} -> DelayLeft {2:.1f} -> AfterPointUp {3}\n-> actionInterval {4} -> "
      "nextTimeLeft {5:.1f}, Count1 {6}",
      object().name(), detectTouchDelay, detectTouchDelayLeft, actionIntervalAfterPointUp,
      actionIntervalAfterPreAction, nextActionTimeLeft, currentScreenTouchCount()));
}

// Fills in the references and step size from the children. A page list wins, and the scroll view
// is searched for only without one.
void EmptyTouchAutoActionDeal::OnReset() {
  pageSelect = object().GetComponentInChildren<PromotScrollListPageSelect>(true);
  if (pageSelect) return;
  scrollRect = object().GetComponentInChildren<ScrollRect>(true);
  if (!scrollRect) return;
  scrollAxis = ScrollRectAdjust::GetScrollRectDirectionAxis(*scrollRect);
  const int axis = scrollAxis == RectAxis::Horizontal ? 0 : 1;
  RectTransform* content = scrollRect->content.get();
  if (!content) return;
  if (auto* grid = content->object().GetComponent<GridLayoutGroup>()) {
    // One step is a cell plus its gap: 200 and 10 give 210. The cast drops any fraction.
    elementOffset = static_cast<int>(grid->cellSize[axis] + grid->spacing[axis]);
    return;
  }
  auto* row = content->object().GetComponent<HorizontalOrVerticalLayoutGroup>();
  if (!row || content->object().childCount() == 0) return;
  // The first child stands for all rows, so rows of differing lengths would not line up with the
  // step. Its LayoutElement is preferred over its current rect.
  SceneObject& first = content->object().child(0);
  float length = 0;
  if (auto* element = first.GetComponent<LayoutElement>()) {
    length = ScrollRectAdjust::GetElementSizeValue(scrollAxis, element);
  } else if (auto* r = dynamic_cast<RectTransform*>(&first.transform())) {
    length = r->rect().size()[axis];
  }
  elementOffset = static_cast<int>(row->spacing + length);
}

}  // namespace tipper
