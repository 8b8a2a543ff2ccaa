/*
 * Shows a limited run of page dots by sliding the whole strip and switching off the dots that fall
 * outside. InitPointRange comes first: it finds the axis and spacing that FreshPointState then
 * works with each frame. FreshPointState derives the two strip positions that put the current dot
 * at the window's first or last place, moves the strip only as far as needed, and then lets
 * HideBeyondEnds compare the dots' world positions with the two hide points.
 */
#include "game/promotion/widgets/promot_scroll_list_page_area.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/object.h"
#include "game/promotion/widgets/promot_scroll_list_page.h"

namespace tipper {

void PromotScrollListPagePointArea::Describe(Type<PromotScrollListPagePointArea>& type) {
  type.Field("displayCount", &PromotScrollListPagePointArea::displayCount)
      .Field("minArrowFlag", &PromotScrollListPagePointArea::minArrowFlag)
      .Field("minHidePoint", &PromotScrollListPagePointArea::minHidePoint)
      .Field("maxArrowFlag", &PromotScrollListPagePointArea::maxArrowFlag)
      .Field("maxHidePoint", &PromotScrollListPagePointArea::maxHidePoint)
      .Field("pagePoint", &PromotScrollListPagePointArea::pagePoint)
      .Field("pageRect", &PromotScrollListPagePointArea::pageRect)
      .Operation("InitPointRange", &PromotScrollListPagePointArea::InitPointRange)
      .Operation("FreshPointState", &PromotScrollListPagePointArea::FreshPointState);
}

void PromotScrollListPagePointArea::ToggleItem(SceneObject* item, bool flag) {
  if (item && item->activeSelf() != flag) item->SetActive(flag);
}

// Reads pagePoint without a test, so callers check it first. The result is null when the dots'
// transform is not a RectTransform.
RectTransform* PromotScrollListPagePointArea::DotsRect() const {
  return dynamic_cast<RectTransform*>(&pagePoint->object().transform());
}

void PromotScrollListPagePointArea::InitPointRange() {
  if (!pagePoint) return;
  if (pagePoint->positionAlignment != TextAnchor::kMiddleCenter) {
    pagePoint->positionAlignment = TextAnchor::kMiddleCenter;
    pagePoint->FreshPositions();
    if (!pageRect) pageRect = DotsRect();
    if (pageRect) pageRect->SetPivot({0.5f, 0.5f});
  }
  // The larger step decides the axis: a pointOffset of (20, 0) gives Horizontal with a spacing of
  // 20, and six dots then make this window 120 long.
  const Vec2 step = pagePoint->pointOffset;
  axisDirection = step.x > step.y ? Axis::Horizontal : Axis::Vertical;
  const int axis = static_cast<int>(axisDirection);
  pointOffset = step[axis];
  if (auto* own = dynamic_cast<RectTransform*>(&object().transform()))
    own->SetSizeWithCurrentAnchors(axis, pointOffset * static_cast<float>(displayCount));
}

void PromotScrollListPagePointArea::FreshPointState() {
  if (!pagePoint) return;
  const int axis = static_cast<int>(axisDirection);
  countOffset = pagePoint->pageCount() - displayCount;
  // The dots are centred, so the first dot meets the window's start when the strip is shifted by
  // half the surplus: 10 pages in a window of 6 at spacing 20 give 4 * 20 / 2 = 40.
  maxOffset = pointOffset * static_cast<float>(countOffset) * 0.5f;
  if (!pageRect) pageRect = DotsRect();
  if (!pageRect) return;
  Vec2 position = pageRect->anchoredPosition();
  localOffset = position[axis];
  if (countOffset <= 0) {
    minLocalPosition = maxLocalPosition = 0;
  } else {
    const int page = pagePoint->nowPageIndex();
    // This limit puts the current dot first in the window, the next one puts it last. For page 7
    // in the example above they are 40 - 80 = -40 and 40 - 40 = 0, so a strip at 40 slides just to
    // 0.
    minLocalPosition =
        maxOffset - pointOffset * static_cast<float>(std::clamp(page, 0, countOffset));
    maxLocalPosition = maxOffset - pointOffset * static_cast<float>(std::clamp(
                                                     page - displayCount + 1, 0, countOffset));
    // Whole dot steps from the first dot's place; a spacing of 0 leaves it.
    const float steps = pointOffset != 0 ? std::trunc((localOffset - maxOffset) / pointOffset) : 0;
    // A negative spacing swaps the two limits, and std::clamp needs them in order.
    const float low = std::min(minLocalPosition, maxLocalPosition);
    const float high = std::max(minLocalPosition, maxLocalPosition);
    localOffset = std::clamp(maxOffset + pointOffset * steps, low, high);
    if (position[axis] != localOffset) {
      position[axis] = localOffset;
      pageRect->SetAnchoredPosition(position);
    }
  }
  HideBeyondEnds();
}

void PromotScrollListPagePointArea::HideBeyondEnds() {
  if (!minArrowFlag || !maxArrowFlag) return;
  if (!minHidePoint) minHidePoint = &minArrowFlag->transform();
  if (!maxHidePoint) maxHidePoint = &maxArrowFlag->transform();
  minPosition = minHidePoint->position();
  maxPosition = maxHidePoint->position();
  const int axis = static_cast<int>(axisDirection);
  // Dots past the page count are left alone, even if the list holds more.
  const int count = std::min(pagePoint->pageCount(), static_cast<int>(pagePoint->pointList.size()));
  bool hiddenAtStart = false, hiddenAtEnd = false;
  for (int i = 0; i < count; ++i) {
    UiImage* dot = pagePoint->pointList[static_cast<size_t>(i)].get();
    if (!dot) continue;
    const float at = dot->object().transform().position()[axis];
    bool shown = true;
    // A dot exactly on a hide point stays shown.
    if (at < minPosition[axis]) {
      shown = false;
      hiddenAtStart = true;
    } else if (at > maxPosition[axis]) {
      shown = false;
      hiddenAtEnd = true;
    }
    if (dot->enabled() != shown) dot->SetEnabled(shown);
  }
  ToggleItem(minArrowFlag.get(), hiddenAtStart);
  ToggleItem(maxArrowFlag.get(), hiddenAtEnd);
}

}  // namespace tipper
