#include "game/ui/lists/scroll_rect_adjust.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace tipper {

namespace {
constexpr EnumName<RectAxis> kAxisNames[] = {{"Horizontal", RectAxis::Horizontal},
                                             {"Vertical", RectAxis::Vertical}};
constexpr EnumName<ScrollDirection> kScrollDirectionNames[] = {
    {"LeftToRight", ScrollDirection::LeftToRight},
    {"RightToLeft", ScrollDirection::RightToLeft},
    {"BottomToTop", ScrollDirection::BottomToTop},
    {"TopToBottom", ScrollDirection::TopToBottom}};
/// A size change smaller than this (canvas units) does not re-measure a marquee.
constexpr float kMarqueeSizeEpsilon = 0.00001f;

// The result indexes Vec2 values, 0 for x and 1 for y, so one sum can serve both axes.
int AxisIndex(RectAxis axis) { return axis == RectAxis::Horizontal ? 0 : 1; }
}  // namespace

// The unnamed parameter only selects the overload. The span stays valid because it views an array
// with static storage.
std::span<const EnumName<RectAxis>> EnumNames(RectAxis) { return kAxisNames; }
std::span<const EnumName<ScrollDirection>> EnumNames(ScrollDirection) {
  return kScrollDirectionNames;
}

// ---- layout sums ----

Vec2 ScrollRectAdjust::GetPositionRange(float& freeMoveSizeOffset, float& anchorPositionOffset,
                                        float& pivotPositionOffset, float scrollRectSizeValue,
                                        float contentSizeValue, float contentAnchorMin,
                                        float contentAnchorMax, float contentPivot) {
  // Content smaller than the view has no free travel, so the range shrinks to a single point
  // instead of turning inside out.
  freeMoveSizeOffset = std::max(0.0f, contentSizeValue - scrollRectSizeValue);
  // The anchor reference lies between the two anchors in proportion to the pivot; this is its
  // distance from the view's centre, negated. It is zero for centred anchors.
  anchorPositionOffset =
      ((0.5f - contentAnchorMax) * contentPivot + (0.5f - contentAnchorMin) * (1 - contentPivot)) *
      scrollRectSizeValue;
  pivotPositionOffset = (contentPivot - 0.5f) * contentSizeValue;
  const float shift = anchorPositionOffset + pivotPositionOffset;
  // The range is in anchoredPosition units. For a view of 400 and content of 1000 with anchors and
  // pivot all at 1, the travel is 600, the anchor part -200 and the pivot part 500, which gives 0
  // to 600.
  return {-freeMoveSizeOffset / 2 + shift, freeMoveSizeOffset / 2 + shift};
}

// Reads the current rects, so the layout must be up to date for the range to be right.
Vec2 ScrollRectAdjust::GetPositionRange(const RectTransform& scrollRect,
                                        const RectTransform& scrollContent, RectAxis axis) {
  const int a = AxisIndex(axis);
  float free = 0, anchor = 0, pivot = 0;
  return GetPositionRange(free, anchor, pivot, scrollRect.rect().size()[a],
                          scrollContent.rect().size()[a], scrollContent.anchorMin()[a],
                          scrollContent.anchorMax()[a], scrollContent.pivot()[a]);
}

// Tests one end only, chosen by checkMinRange, and being exactly maxOffset beyond it doesn't
// count. The range is written whatever the result.
bool ScrollRectAdjust::CheckAnchorPositionRange(Vec2& range, float currentPosition, float maxOffset,
                                                bool checkMinRange, float scrollRectSizeValue,
                                                float contentSizeValue, float contentAnchorMin,
                                                float contentAnchorMax, float contentPivot) {
  float free = 0, anchor = 0, pivot = 0;
  range = GetPositionRange(free, anchor, pivot, scrollRectSizeValue, contentSizeValue,
                           contentAnchorMin, contentAnchorMax, contentPivot);
  return checkMinRange ? range.x - currentPosition > maxOffset
                       : currentPosition - range.y > maxOffset;
}

// Expects exactly one direction to be enabled. Otherwise it logs an error and still answers:
// Horizontal when both are on, Vertical when neither is.
RectAxis ScrollRectAdjust::GetScrollRectDirectionAxis(const ScrollRect& scrollRect) {
  if (scrollRect.horizontal != scrollRect.vertical) {
    return scrollRect.horizontal ? RectAxis::Horizontal : RectAxis::Vertical;
  }
  Log::Error("{}-> Unknow scroll Direction {}", scrollRect.object().name(),
             Time::realtimeSinceStartup());
  return scrollRect.horizontal ? RectAxis::Horizontal : RectAxis::Vertical;
}

float ScrollRectAdjust::GetVectorAxisValue(RectAxis axis, Vec2 vectorValue) {
  return vectorValue[AxisIndex(axis)];
}

// Reads the minimum size, not the preferred one, so an element's minWidth or minHeight must be set
// for the sums to count it.
float ScrollRectAdjust::GetElementSizeValue(RectAxis axis, const LayoutElement* element) {
  if (!element) return 0;
  return axis == RectAxis::Horizontal ? element->minWidth : element->minHeight;
}

float ScrollRectAdjust::GetPaddingValue(const LayoutGroup& group, RectAxis axis) {
  return static_cast<float>(axis == RectAxis::Horizontal ? group.padding.horizontal()
                                                         : group.padding.vertical());
}

// There is one gap fewer than there are elements: 5 elements of 100 with spacing 10 and padding 20
// need 500 + 40 + 20 = 560. With no elements only the padding is left.
float ScrollRectAdjust::GetMinLayoutSize(int elementCount, float elementSize, float elementSpace,
                                         float layoutPadding) {
  if (elementCount <= 0) return layoutPadding;
  return static_cast<float>(elementCount) * elementSize +
         static_cast<float>(elementCount - 1) * elementSpace + layoutPadding;
}

// This changes the grid as well as measuring it: the cell size is stored and the grid marked
// dirty. The grid's extent across the axis must already be laid out, because it decides how many
// cells fit on a line.
float ScrollRectAdjust::GetMinLayoutSize(int elementCount, Vec2 cellSize, GridLayoutGroup& grid,
                                         RectAxis axis, float additionLayoutSize) {
  grid.cellSize = cellSize;
  grid.SetDirty();
  const int a = AxisIndex(axis), across = 1 - a;
  const RectAxis crossAxis = a == 0 ? RectAxis::Vertical : RectAxis::Horizontal;
  const RectTransform* self = dynamic_cast<const RectTransform*>(&grid.transform());
  const float gridAcross = self ? self->rect().size()[across] : 0;
  const float step = cellSize[across] + grid.spacing[across];
  // One spacing is added to the width because the last cell on a line has no gap after it. A width
  // of 330 with padding 10, cells of 100 and spacing 10 gives 330 / 110 = 3 cells.
  int perLine =
      step > 0 ? static_cast<int>(std::floor(
                     (grid.spacing[across] + gridAcross - GetPaddingValue(grid, crossAxis)) / step))
               : 0;
  // At least one cell per line, which also keeps the division below from dividing by zero when the
  // grid is too narrow or has no size.
  perLine = std::max(1, perLine);
  // Rounds up, so a partly filled line takes full height: 7 cells at 3 per line need 3 lines.
  const int lines = elementCount > 0 ? (elementCount + perLine - 1) / perLine : 0;
  return GetPaddingValue(grid, axis) + additionLayoutSize +
         cellSize[a] * static_cast<float>(lines) +
         grid.spacing[a] * static_cast<float>(std::max(0, lines - 1));
}

// Returns the size along the axis and, if contentRect is given, applies it there. A null group, or
// a row or column without a preset, logs an error and returns 0 with contentRect untouched.
float ScrollRectAdjust::CaculateLayoutSize(int elementCount, const LayoutGroup* layoutGroup,
                                           const LayoutElement* layoutElementPreset, RectAxis axis,
                                           RectTransform* contentRect, float additionLayoutSize,
                                           const RectTransform* limitShowAreaRect) {
  if (!layoutGroup) {
    Log::Error("target layoutGroup is null.  {}", Time::realtimeSinceStartup());
    return 0;
  }
  const int a = AxisIndex(axis);
  float size = 0;
  if (auto* grid = dynamic_cast<const GridLayoutGroup*>(layoutGroup)) {
    // A grid can do without the preset because it has its own cell size to fall back on; a row or
    // column has none.
    const Vec2 cell = layoutElementPreset
                          ? Vec2(layoutElementPreset->minWidth, layoutElementPreset->minHeight)
                          : grid->cellSize;
    // The group arrives as const, yet the grid is modified here, because the measuring call stores
    // the cell size in it.
    size = GetMinLayoutSize(elementCount, cell, const_cast<GridLayoutGroup&>(*grid), axis,
                            additionLayoutSize);
  } else if (auto* row = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(layoutGroup)) {
    if (!layoutElementPreset) {
      Log::Error("target layoutElementPreset is null.  {}", Time::realtimeSinceStartup());
      return 0;
    }
    // Padding is passed as 0 to the inner sum because it is already added outside. The sum takes
    // the elements to be lined up along the given axis and doesn't check which way the group runs.
    size = GetPaddingValue(*row, axis) + additionLayoutSize +
           GetMinLayoutSize(elementCount, GetElementSizeValue(axis, layoutElementPreset),
                            row->spacing, 0);
  }
  // Acts as a lower bound: content shorter than the show area is stretched to fill it. It must
  // come before the resize so that contentRect gets the final size.
  if (limitShowAreaRect) size = std::max(size, limitShowAreaRect->rect().size()[a]);
  if (contentRect) contentRect->SetSizeWithCurrentAnchors(a, size);
  return size;
}

// The inverse of the linear GetMinLayoutSize. A layout of 560 with padding 20, spacing 10 and
// elements of 100 gives 550 / 110 = 5; a part of an element isn't counted.
int ScrollRectAdjust::GetMaxElementCount(float layoutSize, float elementSize, float elementSpace,
                                         float layoutPadding) {
  const float step = elementSize + elementSpace;
  if (!(step > 0)) return 0;
  return static_cast<int>(std::floor((layoutSize - layoutPadding + elementSpace) / step));
}

// Turns a zero-based element index into a 0 to 1 position by way of its one-based line; both
// divisions round up.
float ScrollRectAdjust::CacualteNormalizedPosition(int elementIndex, int totalElementCount,
                                                   int singleLineElementCount) {
  if (singleLineElementCount <= 0 || totalElementCount <= 0) return 0;
  const int lines = (totalElementCount + singleLineElementCount - 1) / singleLineElementCount;
  const int line = (elementIndex + 1 + singleLineElementCount - 1) / singleLineElementCount;
  const int half = lines / 2;
  const float value = line < half ? static_cast<float>(line - 1) / static_cast<float>(lines)
                                  : static_cast<float>(line) / static_cast<float>(lines);
  return std::clamp(value, 0.0f, 1.0f);
}

// ---- the watcher ----

void ScrollRectAdjust::Describe(Type<ScrollRectAdjust>& type) {
  type.Field("scrollRect", &ScrollRectAdjust::scrollRect)
      .Field("scrollRectRectTransform", &ScrollRectAdjust::scrollRectRectTransform)
      .Field("contentRectTransform", &ScrollRectAdjust::contentRectTransform)
      .Field("requestMoreContensEvent", &ScrollRectAdjust::requestMoreContensEvent)
      .Field("minOutRangeDuration", &ScrollRectAdjust::minOutRangeDuration)
      .Field("minOutRangeOffset", &ScrollRectAdjust::minOutRangeOffset)
      .Field("autoHideFadeTime", &ScrollRectAdjust::autoHideFadeTime)
      .Field("autoHideScrollInterval", &ScrollRectAdjust::autoHideScrollInterval)
      .Field("autoHideScrollbarCanvasGroup", &ScrollRectAdjust::autoHideScrollbarCanvasGroup)
      .Operation("ResetAutoHideTimeLeft", &ScrollRectAdjust::ResetAutoHideTimeLeft)
      .Operation("InvokeRequestMoreContensEvent", &ScrollRectAdjust::InvokeRequestMoreContensEvent)
      .Operation("GetItems", &ScrollRectAdjust::GetItems);
}

void ScrollRectAdjust::OnCreate() { GetItems(); }

// Fills only the references that are still empty, so assigned ones are kept and repeated calls do
// no harm. The scroll rect comes first because the other two are taken from it.
void ScrollRectAdjust::GetItems() {
  if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
  if (!scrollRect) return;
  if (!scrollRectRectTransform) {
    scrollRectRectTransform = dynamic_cast<RectTransform*>(&scrollRect->transform());
  }
  if (!contentRectTransform) contentRectTransform = scrollRect->content;
}

// Looks at one end per axis: below the minimum horizontally, above the maximum vertically. For
// content anchored and pivoted at the left or top, that is a pull past its far end. The ranges are
// also stored in members, for the enabled axes only.
bool ScrollRectAdjust::CheckOutRange() {
  if (!scrollRect || !scrollRectRectTransform || !contentRectTransform) return false;
  const RectTransform& view = *scrollRectRectTransform;
  const RectTransform& content = *contentRectTransform;
  const Vec2 position = content.anchoredPosition();
  bool out = false;
  if (scrollRect->horizontal) {
    contentHorizontalPositionRange = GetPositionRange(view, content, RectAxis::Horizontal);
    out = out || contentHorizontalPositionRange.x - position.x > minOutRangeOffset;
  }
  if (scrollRect->vertical) {
    contentVerticalPositionRange = GetPositionRange(view, content, RectAxis::Vertical);
    out = out || position.y - contentVerticalPositionRange.y > minOutRangeOffset;
  }
  return out;
}

// The scrollbar fade comes before the scrollRect check, so it works without one. Both timers use
// unscaled time and keep running while the game's time scale is 0.
void ScrollRectAdjust::OnFrame() {
  if (autoHideScrollbarCanvasGroup && autoHideScrollIntervalTimeLeft > 0) {
    autoHideScrollIntervalTimeLeft -= Time::unscaledDeltaTime();
    float alpha = 1;
    // Full alpha holds until the time left drops to the fade time, then falls in proportion: 0.2
    // left of a 0.5 fade gives 0.4. The step that takes the timer to zero or below writes alpha 0,
    // and after that the block is skipped.
    if (autoHideScrollIntervalTimeLeft <= autoHideFadeTime) {
      alpha = autoHideFadeTime > 0
                  ? std::clamp(autoHideScrollIntervalTimeLeft / autoHideFadeTime, 0.0f, 1.0f)
                  : 0;
    }
    autoHideScrollbarCanvasGroup->SetAlpha(alpha);
  }
  if (!scrollRect) return;
  inOutRangeState = CheckOutRange();
  if (inOutRangeState) {
    currentOutRangeRangeTime += Time::unscaledDeltaTime();
    // One request per pull: hasSendEvent blocks repeats for as long as the content stays out. The
    // flag is set before the event is raised, so a handler already sees it.
    if (!hasSendEvent && currentOutRangeRangeTime > minOutRangeDuration) {
      hasSendEvent = true;
      requestMoreContensEvent.Raise();
    }
  } else {
    // Coming back into range re-arms the request and restarts the count, so several short pulls
    // don't add up to the required duration.
    hasSendEvent = false;
    currentOutRangeRangeTime = 0;
  }
}

// ---- scrollbar ----

void ScrollbarAdjust::Describe(Type<ScrollbarAdjust>& type) {
  type.Field("scrollbar", &ScrollbarAdjust::scrollbar)
      .Field("scrollBarRect", &ScrollbarAdjust::scrollBarRect)
      .Field("handle", &ScrollbarAdjust::handle)
      .Field("expandScrollBarAreaValue", &ScrollbarAdjust::expandScrollBarAreaValue);
}

// Unlike GetItems above, this overwrites scrollbar and scrollBarRect even if they were assigned.
// The handle is replaced only when a scrollbar is found.
void ScrollbarAdjust::OnReset() {
  scrollbar = GetComponent<Scrollbar>();
  scrollBarRect = dynamic_cast<RectTransform*>(&transform());
  if (scrollbar) handle = scrollbar->handleRect;
}

// Without a scrollbar this is false, so the other methods then work along the horizontal axis.
bool ScrollbarAdjust::vertical() const {
  return scrollbar && (scrollbar->direction == SliderDirection::kBottomToTop ||
                       scrollbar->direction == SliderDirection::kTopToBottom);
}

// True where the value grows against the positive axis, that is leftwards or downwards. Offsets
// change sign in that case.
bool ScrollbarAdjust::reversed() const {
  return scrollbar && (scrollbar->direction == SliderDirection::kRightToLeft ||
                       scrollbar->direction == SliderDirection::kTopToBottom);
}

float ScrollbarAdjust::length() const {
  return scrollBarRect ? scrollBarRect->rect().size()[vertical() ? 1 : 0] : 0;
}

// The handle centre's distance from the bar's centre as a fraction of the bar length. With value 1
// and size 0.2 it is 0.5 * 0.8 = 0.4.
float ScrollbarAdjust::OffsetPercent() const {
  return scrollbar ? (scrollbar->value() - 0.5f) * (1 - scrollbar->size()) : 0;
}

// Undoes OffsetPercent: an offset of 80 on a bar of 200 with size 0.2 gives 80 / 200 / 0.8 + 0.5 =
// 1. A handle that fills the bar has no travel, so the middle value is returned instead of
// dividing by zero.
float ScrollbarAdjust::OffsetValue(float offset, float barLength) const {
  const float free = scrollbar ? 1 - scrollbar->size() : 0;
  if (!(barLength > 0) || !(free > 0)) return 0.5f;
  return offset / barLength / free + 0.5f;
}

// The largest fraction OffsetPercent can reach in either direction, where the handle touches the
// end of the bar.
float ScrollbarAdjust::MaxOffsetValue() const {
  return scrollbar ? (1 - scrollbar->size()) / 2 : 0;
}

// Builds a transparent, widened touch area and a visible copy of the handle, and hides the
// original's image. An existing targetCloneHandle ends the call early, so enabling again doesn't
// build a second set.
void ScrollbarAdjust::OnEnable() {
  if (!scrollbar || !handle || targetCloneHandle) return;
  UiImage* handleImage = handle->object().GetComponent<UiImage>();
  if (handleImage) handleImage->SetEnabled(false);
  SceneObject* parent = handle->object().parent();
  LayoutNow(object());  // the touch area is sized from the laid-out bar
  // With both anchors on the parent's centre, sizeDelta is the plain size and anchoredPosition the
  // offset from that centre. OnFrame and Follow depend on this when they place the handle.
  auto centre = [](RectTransform& r) {
    r.SetAnchorMin(Vec2(0.5f));
    r.SetAnchorMax(Vec2(0.5f));
    r.SetPivot(Vec2(0.5f));
    r.SetAnchoredPosition(Vec2(0));
    r.SetLocalRotation(Quat(1, 0, 0, 0));
    r.SetLocalScale(Vec3(1));
  };
  const Vec2 bar = scrollBarRect ? scrollBarRect->rect().size() : Vec2(0);
  SceneObject& area = Instantiate(handle->object(), parent);
  area.SetName("ExpandScrollArea");
  // The original's image was switched off before copying, so each copy's image is switched on
  // explicitly. Zero alpha keeps this one out of sight.
  if (auto* image = area.GetComponent<UiImage>()) {
    image->SetEnabled(true);
    image->SetColor(Color(1, 1, 1, 0));
  }
  expandArea = dynamic_cast<RectTransform*>(&area.transform());
  if (expandArea) {
    centre(*expandArea);
    // Only the thickness grows: a vertical bar of 20 by 300 with a factor of 3 gets an area of 60
    // by 300.
    expandArea->SetSizeDelta(vertical() ? Vec2(bar.x * expandScrollBarAreaValue, bar.y)
                                        : Vec2(bar.x, bar.y * expandScrollBarAreaValue));
  }
  SceneObject& clone = Instantiate(handle->object(), parent);
  if (auto* image = clone.GetComponent<UiImage>()) {
    image->SetEnabled(true);
    // The scrollbar's target graphic moves to the copy because the original image is disabled and
    // would show no state change.
    scrollbar->targetGraphic = image;
  }
  targetCloneHandle = dynamic_cast<RectTransform*>(&clone.transform());
  if (targetCloneHandle) centre(*targetCloneHandle);
}

// Keeps the copy sized to the scrollbar and links their positions. If a needed part is missing,
// the component switches itself off instead of testing again every frame.
void ScrollbarAdjust::OnFrame() {
  if (!targetCloneHandle || !scrollbar || !scrollBarRect) {
    SetEnabled(false);
    return;
  }
  const Vec2 bar = scrollBarRect->rect().size();
  const int along = vertical() ? 1 : 0;
  Vec2 size = bar;
  size[along] = bar[along] * scrollbar->size();
  targetCloneHandle->SetSizeDelta(size);
  const float barLength = length();
  // The drag flag decides which side leads: without a drag the handle follows the scrollbar's
  // value, during one the value follows the handle. Doing both in one frame would let one
  // overwrite the other.
  if (!drag) {
    targetAnchorPosition = Vec2(0);
    const float offset = OffsetPercent() * barLength;
    targetAnchorPosition[along] = reversed() ? -offset : offset;
    targetCloneHandle->SetAnchoredPosition(targetAnchorPosition);
  } else {
    const float position = targetCloneHandle->anchoredPosition()[along];
    const float value = OffsetValue(reversed() ? -position : position, barLength);
    scrollbar->SetValue(std::clamp(value, 0.0f, 1.0f));
  }
}

// Centres the handle on the pointer along the bar and leaves the scrollbar's value to OnFrame.
void ScrollbarAdjust::Follow(Vec2 screen) {
  if (!targetCloneHandle || !scrollBarRect) return;
  // The pointer in the bar's own units, from its centre.
  const Rect r = scrollBarRect->screenRect();
  const Vec2 size = scrollBarRect->rect().size();
  // The screen size is a divisor below, so a bar with no extent on screen is left alone.
  if (!(r.width > 0) || !(r.height > 0)) return;
  // Scales screen distances to the bar's own units. The y difference is reversed because screen y
  // grows downwards and local y upwards.
  Vec2 local{(screen.x - r.center().x) * size.x / r.width,
             (r.center().y - screen.y) * size.y / r.height};
  const int along = vertical() ? 1 : 0;
  // Stops the handle's edge at the bar's end: length 200 with handle size 0.2 allows 80 either way
  // from the centre.
  const float reach = length() * MaxOffsetValue();
  targetAnchorPosition = Vec2(0);
  targetAnchorPosition[along] = std::clamp(local[along], -reach, reach);
  targetCloneHandle->SetAnchoredPosition(targetAnchorPosition);
}

// A press alone counts as a drag, so pressing anywhere on the bar moves the handle there without
// any pointer movement.
void ScrollbarAdjust::OnPointerDown(PointerEventData& event) {
  drag = true;
  Follow(event.position);
}
void ScrollbarAdjust::OnDrag(PointerEventData& event) { Follow(event.position); }
// The flag stays set here; OnPointerUp is what clears it.
void ScrollbarAdjust::OnEndDrag(PointerEventData& event) { Follow(event.position); }
void ScrollbarAdjust::OnPointerUp(PointerEventData& event) {
  Follow(event.position);
  drag = false;
}

// ---- marquee ----

void ContentScrollAnimation::Describe(Type<ContentScrollAnimation>& type) {
  type.Field("showArea", &ContentScrollAnimation::showArea)
      .Field("content", &ContentScrollAnimation::content)
      .Field("direction", &ContentScrollAnimation::direction)
      .Field("addtionOffset", &ContentScrollAnimation::addtionOffset)
      .Field("ignoreTimeScale", &ContentScrollAnimation::ignoreTimeScale)
      .Field("moveSpeed", &ContentScrollAnimation::moveSpeed)
      .Operation("UpdateMoveConfig", &ContentScrollAnimation::UpdateMoveConfig);
}

void ContentScrollAnimation::OnEnable() { UpdateMoveConfig(); }

// Measures the area and content and derives the travel range from them. OnFrame calls it again
// when either size changes, so it has to work while the content is moving.
void ContentScrollAnimation::UpdateMoveConfig() {
  if (!showArea || !content) return;
  isHorizontal =
      direction == ScrollDirection::LeftToRight || direction == ScrollDirection::RightToLeft;
  // Positive is rightwards or upwards, matching the axes of anchoredPosition.
  moveDirectonSign =
      direction == ScrollDirection::LeftToRight || direction == ScrollDirection::BottomToTop ? 1
                                                                                             : -1;
  showAreaSize = showArea->rect().size();
  contentSize = content->rect().size();
  // The Text lookup is repeated only when the content object changes, as this method can run often
  // while sizes change.
  if (preCheckContent.get() != content.get()) {
    preCheckContent = content;
    preCheckContentText = content->object().GetComponent<Text>();
  }
  // Caps the font at a share of the content's height: height 40 with a ratio of 0.8 allows 32.
  // Best-fit text is left out because it picks its own size, and a limit under 1 is ignored so
  // that the font size never becomes 0.
  if (preCheckContentText && !preCheckContentText->resizeTextForBestFit() && isHorizontal) {
    const float limit = contentSize.y * maxDefaultFontSizeRatio;
    if (static_cast<float>(preCheckContentText->fontSize()) > limit && limit >= 1) {
      preCheckContentText->SetFontSize(static_cast<int>(limit));
    }
  }
  // Pivot to the centre with the size kept.
  const Vec2 oldPivot = content->pivot();
  const Vec2 centre(0.5f);
  // Moving the pivot would shift the content, so the position makes up for it: from pivot 0 to 0.5
  // at width 200 it adds 100. This has to use the old pivot, so it is read before SetPivot.
  content->SetAnchoredPosition(content->anchoredPosition() + (centre - oldPivot) * contentSize);
  content->SetPivot(centre);
  const int axis = isHorizontal ? 0 : 1;
  // At this distance between centres the content has just left the area: 300 and 200 give 250, and
  // addtionOffset widens the gap. The range is measured from the content's anchor, so it fits
  // content anchored at the area's centre.
  const float half = (showAreaSize[axis] + contentSize[axis]) / 2 + addtionOffset;
  moveRange = {-half, half};
  readyToMove = true;
}

void ContentScrollAnimation::OnFrame() {
  if (!showArea || !content) return;
  const Vec2 area = showArea->rect().size(), size = content->rect().size();
  // Compares with the sizes saved by UpdateMoveConfig, so the range is rebuilt only after a real
  // change.
  if (glm::length(area - showAreaSize) > kMarqueeSizeEpsilon ||
      glm::length(size - contentSize) > kMarqueeSizeEpsilon) {
    UpdateMoveConfig();
  }
  if (!readyToMove) return;
  const int axis = isHorizontal ? 0 : 1;
  Vec2 position = content->anchoredPosition();
  const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  float p = position[axis] + moveSpeed * static_cast<float>(moveDirectonSign) * dt;
  const float span = moveRange.y - moveRange.x;
  if (span > 0) {
    // Wraps by whole spans, so even a very long frame lands back in range. With a range of -250 to
    // 250, 260 becomes -240. The check on span keeps the division from meeting zero.
    if (p > moveRange.y) p -= span * std::ceil((p - moveRange.y) / span);
    if (p < moveRange.x) p += span * std::ceil((moveRange.x - p) / span);
  }
  position[axis] = p;
  content->SetAnchoredPosition(position);
}

// ---- coloured log ----

void ScrollableText::Describe(Type<ScrollableText>& type) {
  // Append is overloaded, so a typed member pointer is needed to choose the version that takes
  // only a message.
  void (ScrollableText::*append)(const std::string&) = &ScrollableText::Append;
  type.Field("pageCount", &ScrollableText::pageCount)
      .Field("textCompoment", &ScrollableText::textCompoment)
      .Field("fontSizeScale", &ScrollableText::fontSizeScale)
      .Field("scrollbar", &ScrollableText::scrollbar)
      .Field("colorFormat", &ScrollableText::colorFormat)
      .Operation("Append", append)
      .Operation("ClearMessage", &ScrollableText::ClearMessage);
}

// Enabling the component starts an empty log; messages from before are dropped.
void ScrollableText::OnEnable() { ClearMessage(); }

// Estimates the height from the font size and a scale factor instead of measuring the text, so
// fontSizeScale.y has to match the font's real line height.
void ScrollableText::SizeFor(int lines) {
  if (!textCompoment) return;
  const float height =
      fontSizeScale.y * static_cast<float>(textCompoment->fontSize()) * static_cast<float>(lines);
  textCompoment->rectTransform()->SetSizeWithCurrentAnchors(1, height);
}

void ScrollableText::ClearMessage() {
  if (scrollbar) scrollbar->SetValue(1);
  messages.clear();
  if (textCompoment) textCompoment->SetText("");
  // Even an empty log keeps the height of pageCount lines.
  SizeFor(pageCount);
}

// Estimates how many characters fit on a row and how many rows fit in the text's rect, both
// rounded down. Width 500 with font size 20 and scale 0.5 gives 50. A character width of zero
// gives 0, which Append takes as no limit.
void ScrollableText::MeasureLimits() {
  if (!textCompoment) return;
  const Vec2 size = textCompoment->rectTransform()->rect().size();
  const float charWidth = fontSizeScale.x * static_cast<float>(textCompoment->fontSize());
  const float lineHeight = fontSizeScale.y * static_cast<float>(textCompoment->fontSize());
  widthCharLimit = charWidth > 0 ? static_cast<int>(size.x / charWidth) : 0;
  heightLineCountLimit = lineHeight > 0 ? static_cast<int>(size.y / lineHeight) : 0;
}

// Measuring each frame picks up a resized rect or a new font size for later messages; lines
// already added keep their old breaks.
void ScrollableText::OnFrame() { MeasureLimits(); }

void ScrollableText::Append(const std::string& message) { Append(message, Color::White()); }

// Splits the message at newlines, cuts long lines to the width limit and wraps each piece with
// colorFormat. Everything is formatted before anything is stored, so a failure leaves the log
// unchanged.
void ScrollableText::Append(const std::string& messageStr, Color targetColor) {
  // A message may arrive before the first OnFrame, when no limit has been worked out yet.
  if (widthCharLimit <= 0) MeasureLimits();
  // Clamping keeps each channel to two hex digits. 0.5 becomes 127.5, which rounds to 128 and
  // prints as 80.
  auto byte = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  const std::string colour =
      fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(targetColor.r), byte(targetColor.g),
                  byte(targetColor.b), byte(targetColor.a));
  std::vector<std::string> lines;
  size_t begin = 0;
  // The condition includes the end position so the text after the last newline is handled too;
  // begin then moves past the size and the loop ends.
  while (begin <= messageStr.size()) {
    size_t end = messageStr.find('\n', begin);
    if (end == std::string::npos) end = messageStr.size();
    std::string part = messageStr.substr(begin, end - begin);
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.pop_back();
    // Before the text has been measured there is no limit: a line stays whole.
    const size_t limit = widthCharLimit > 0 ? static_cast<size_t>(widthCharLimit) : part.size();
    // With a limit of 50, a line of 120 becomes pieces of 50, 50 and 20, the last two starting
    // with kContinuation. An empty line never enters the loop, so blank lines are dropped.
    for (size_t at = 0; at < part.size(); at += std::max<size_t>(limit, 1)) {
      std::string piece = part.substr(at, limit);
      if (at > 0) piece.insert(0, kContinuation);
      try {
        // colorFormat is a runtime setting, so a bad pattern shows up only here, as an exception.
        // It is logged and the whole message is given up.
        lines.push_back(fmt::format(fmt::runtime(colorFormat), colour, piece));
      } catch (const fmt::format_error& e) {
        Log::Error("{}: colour format \"{}\" is unusable: {}", Path(), colorFormat, e.what());
        return;
      }
    }
    begin = end + 1;
  }
  // A message made only of whitespace ends here and changes neither the size nor the text.
  if (lines.empty()) return;
  messages.insert(messages.end(), lines.begin(), lines.end());
  // The height follows the number of stored lines, so they must be inserted first. It never goes
  // below pageCount lines.
  SizeFor(std::max(pageCount, static_cast<int>(messages.size())));
  if (!textCompoment) return;
  // Extends the text already shown instead of rebuilding it from messages, so the two stay in step
  // only if both are cleared together, as ClearMessage does.
  std::string added = textCompoment->text();
  for (const std::string& line : lines) added += "\n" + line;
  textCompoment->SetText(added);
}

}  // namespace tipper
