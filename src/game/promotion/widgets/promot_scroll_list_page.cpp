/*
 * Turns a scroll view's content position into pages and draws a row of dots that follows the
 * current page. On each frame the page selector takes the page count from its list, if it has one.
 * While a drag runs it derives the page from how far the content has moved, and otherwise it moves
 * the content toward the current page. Page values are measured from the content position captured
 * once by Init, so the position readers and writers call Init first. The dots read the page and
 * the count from the selector and keep no page of their own, only the last count they were built
 * for.
 */
#include "game/promotion/widgets/promot_scroll_list_page.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/graphic.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/widgets/promot_detail_fill_item.h"
#include "game/promotion/widgets/promot_scroll_list.h"

namespace tipper {
namespace {

/// Within this of its page the content is put there.
constexpr float kSnapDistance = 0.1f;
// Floor for the damping time, so a smoothTime of 0 does not divide by zero in SmoothDamp.
constexpr float kMinSmoothTime = 0.0001f;

}  // namespace

void PromotScrollListPageSelect::Describe(Type<PromotScrollListPageSelect>& type) {
  type.Field("pageChangeEvent", &PromotScrollListPageSelect::pageChangeEvent)
      .Field("scrollList", &PromotScrollListPageSelect::scrollList)
      .Field("_scrollView", &PromotScrollListPageSelect::_scrollView)
      .Field("pageElementCount", &PromotScrollListPageSelect::pageElementCount)
      .Field("pageOffset", &PromotScrollListPageSelect::pageOffset)
      .Field("forceLinerMoveTime", &PromotScrollListPageSelect::forceLinerMoveTime)
      .Field("smoothTime", &PromotScrollListPageSelect::smoothTime)
      .Field("moveOffsetPageDirection", &PromotScrollListPageSelect::moveOffsetPageDirection)
      .Field("moveOffsetValueDirection", &PromotScrollListPageSelect::moveOffsetValueDirection)
      .Field("quickPageStepDuration", &PromotScrollListPageSelect::quickPageStepDuration)
      .Field("quickPageStepMinOffset", &PromotScrollListPageSelect::quickPageStepMinOffset)
      .Operation("PageStep", &PromotScrollListPageSelect::PageStep);
}

// The list's scroll view, when it has one, replaces _scrollView on each call, so a view swapped on
// the list is picked up here. The result can be null.
ScrollRect* PromotScrollListPageSelect::scrollView() {
  if (scrollList && scrollList->scrollView && scrollList->scrollView != _scrollView)
    _scrollView = scrollList->scrollView;
  return _scrollView.get();
}

// Returns 0 for horizontal, 1 for vertical and -1 for no usable axis. Both flags equal is logged
// as an error; with both set, horizontal wins. A result of 0 or 1 also means scrollView() is not
// null, which the position methods rely on.
int PromotScrollListPageSelect::Axis() {
  ScrollRect* view = scrollView();
  if (!view) return -1;
  if (view->horizontal == view->vertical) {
    PromotDebug::LogError(fmt::format("{}->  Error Scroll Direction Config! ->{}",
                                      view->object().name(), Time::realtimeSinceStartup()));
  }
  if (view->horizontal) return 0;
  return view->vertical ? 1 : -1;
}

float PromotScrollListPageSelect::ContentPosition() {
  const int axis = Axis();
  if (axis < 0 || !scrollView()->content) return 0;
  return scrollView()->content->anchoredPosition()[axis];
}

// Changes only the paging axis and keeps the other coordinate. Without an axis or content the
// write is dropped, just as ContentPosition then reads 0.
void PromotScrollListPageSelect::SetContentPosition(float value) {
  const int axis = Axis();
  if (axis < 0 || !scrollView()->content) return;
  Vec2 position = scrollView()->content->anchoredPosition();
  position[axis] = value;
  scrollView()->SetContentAnchoredPosition(position);
}

void PromotScrollListPageSelect::Init() {
  if (inited) return;
  if (ScrollRect* view = scrollView()) {
    // OnFrame moves the content itself, so inertia or an elastic pull would move it at the same
    // time and compete with the glide to a page.
    if (view->inertia) {
      view->inertia = false;
      PromotDebug::LogError(fmt::format("{}: a paged list needs inertia off ->{}",
                                        view->object().name(), Time::realtimeSinceStartup()));
    }
    if (view->movementType == ScrollRect::MovementType::kElastic) {
      view->movementType = ScrollRect::MovementType::kUnrestricted;
      PromotDebug::LogError(fmt::format("{}: a paged list does not spring back ->{}",
                                        view->object().name(), Time::realtimeSinceStartup()));
    }
  }
  // The position at this moment becomes page 0. With an initOffset of -20 and a pageOffset of 100,
  // page 2 lies at 180. The flag is set before the event is raised, so a listener that calls
  // nowValue does not enter Init again.
  initOffset = ContentPosition();
  inited = true;
  pageChangeEvent.Raise();
  CheckAndSetMaxPage();
}

float PromotScrollListPageSelect::nowValue() {
  Init();
  return ContentPosition() - initOffset;
}

void PromotScrollListPageSelect::SetNowValue(float value) {
  Init();
  SetContentPosition(initOffset + value);
}

// Stores the page without a range check and raises the event even when the page is the same, so
// listeners must tolerate repeats. SetAndClampNowPageIndex is the way in that checks the range.
void PromotScrollListPageSelect::SetNowPage(int page) {
  _nowPage = page;
  pageChangeEvent.Raise();
}

void PromotScrollListPageSelect::SetMaxPage(int count) {
  if (count == _maxPage) return;
  _maxPage = std::max(1, count);
  // A smaller count can leave the current page past the end, so it is clamped again: page 4 of 5
  // becomes page 2 when 3 pages remain.
  SetAndClampNowPageIndex(_nowPage);
}

// By default only the index changes and OnFrame glides the content there over later frames;
// withoutTween puts the content on the page at once.
void PromotScrollListPageSelect::SetAndClampNowPageIndex(int pageIndex, bool withoutTween) {
  SetNowPage(std::clamp(pageIndex, 0, std::max(0, _maxPage - 1)));
  if (withoutTween) FixToPagePosition();
}

void PromotScrollListPageSelect::SetMaxPageForCount(int totalCount) {
  // Rounds up: 11 elements at 5 a page give 10 / 5 + 1 = 3 pages, and 10 elements give 9 / 5 + 1 =
  // 2. A pageElementCount of 0 or less means a single page.
  const int quotient = pageElementCount > 0 ? (totalCount - 1) / pageElementCount : 0;
  SetMaxPage(quotient + 1);
}

int PromotScrollListPageSelect::GetElementPageIndex(int elementIndex) const {
  return pageElementCount > 0 ? elementIndex / pageElementCount : 0;
}

int PromotScrollListPageSelect::GetPageOffset(float value) const {
  return pageOffset != 0 ? static_cast<int>(std::nearbyint(value / pageOffset)) : 0;
}

void PromotScrollListPageSelect::FixToPagePosition() { SetNowValue(pageOffset * _nowPage); }

void PromotScrollListPageSelect::CheckAndSetMaxPage() {
  if (!scrollList) return;  // outside code sets the count
  SetMaxPageForCount(static_cast<int>(scrollList->infos.size()));
}

// The factor k approximates exp(-x), and velocity carries over between calls. From 0 to 100 at
// rest, with time 0.2 and deltaTime 0.02: omega is 10, x is 0.2, k is about 0.819 and step is -20,
// so the result is 100 - 120 * 0.819, about 1.7, and velocity becomes about 164.
float PromotScrollListPageSelect::SmoothDamp(float current, float target, float& velocity,
                                             float time, float deltaTime) {
  const float omega = 2 / std::max(kMinSmoothTime, time);
  const float x = omega * deltaTime;
  const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float step = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * step) * k;
  float result = target + (change + step) * k;
  // True when the step has reached or passed the target from either side; the value then stops
  // there and the velocity is dropped, so it cannot swing back.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

void PromotScrollListPageSelect::OnFrame() {
  CheckAndSetMaxPage();
  const float delta = Time::unscaledDeltaTime();
  if (dragging) {
    nowPointDownTime += delta;
    moveOffset = ContentPosition() - oldPagePosition;
    // Counted from the page where the drag began, not from the current one, or the same movement
    // would add pages on every frame. With pageOffset 100, oldPage 1 and direction 1, a move of 60
    // rounds to one page and selects page 2.
    SetAndClampNowPageIndex(oldPage + moveOffsetPageDirection * GetPageOffset(moveOffset));
    SetNowValue(oldValue + moveOffset * moveOffsetValueDirection);
    inSnapingPosition = true;
    return;
  }
  tempTargetValue = pageOffset * _nowPage;
  const float current = nowValue();
  if (current == tempTargetValue) {
    inSnapingPosition = false;
    return;
  }
  // Stays at the target when damping is in use and the content is already within kSnapDistance,
  // which ends the ever smaller steps of the damping.
  float next = tempTargetValue;
  if (forceLinerMoveTime > 0) {
    // Largest move for this frame: a pageOffset of 100 at 0.5 seconds a page and a delta of 0.02
    // allows 4 units. The clamp also prevents passing the target.
    const float most = std::abs(pageOffset) / forceLinerMoveTime * delta;
    next = current + std::clamp(tempTargetValue - current, -most, most);
  } else if (std::abs(current - tempTargetValue) > kSnapDistance) {
    next = SmoothDamp(current, tempTargetValue, velocity, smoothTime, delta);
  }
  SetNowValue(next);
  inSnapingPosition = true;
}

void PromotScrollListPageSelect::OnDrag(PointerEventData& /*event*/) {
  // Only the first event of a drag records the starting point; later ones must leave it alone,
  // since OnFrame measures the whole movement from it.
  if (dragging) return;
  Init();
  oldValue = nowValue();
  nowPointDownTime = 0;
  oldPage = _nowPage;
  oldPagePosition = ContentPosition();
  dragging = true;
}

void PromotScrollListPageSelect::OnEndDrag(PointerEventData& /*event*/) {
  dragging = false;
  moveOffset = ContentPosition() - oldPagePosition;
  // A flick counts only if the drag has not already turned a page, otherwise it would turn two.
  // With pageOffset 100, a move of 35 in 0.1 seconds rounds to no page but passes the minimum of
  // 30, so it steps one page. The sign of the product matches the direction OnFrame would have
  // chosen.
  if (_nowPage == oldPage && nowPointDownTime < quickPageStepDuration &&
      std::abs(moveOffset) >= quickPageStepMinOffset) {
    PageStep(moveOffset * pageOffset * moveOffsetPageDirection > 0 ? 1 : -1);
  }
  moveOffset = 0;
  oldValue = pageOffset * _nowPage;
}

// ---- page dots ----

void PromotScrollListPagePoint::Describe(Type<PromotScrollListPagePoint>& type) {
  type.Field("scrollPageSelect", &PromotScrollListPagePoint::scrollPageSelect)
      .Field("alwayFreshPointState", &PromotScrollListPagePoint::alwayFreshPointState)
      .Field("spriteChangeState", &PromotScrollListPagePoint::spriteChangeState)
      .Field("useNativeSize", &PromotScrollListPagePoint::useNativeSize)
      .Field("spriteOn", &PromotScrollListPagePoint::spriteOn)
      .Field("spriteOff", &PromotScrollListPagePoint::spriteOff)
      .Field("colorChangeState", &PromotScrollListPagePoint::colorChangeState)
      .Field("colorOn", &PromotScrollListPagePoint::colorOn)
      .Field("colorOff", &PromotScrollListPagePoint::colorOff)
      .Field("setPointPosiiton", &PromotScrollListPagePoint::setPointPosiiton)
      .Field("alwaySetPointPosition", &PromotScrollListPagePoint::alwaySetPointPosition)
      .Field("pointOffset", &PromotScrollListPagePoint::pointOffset)
      .Field("positionAlignment", &PromotScrollListPagePoint::positionAlignment)
      .Field("pointTemplate", &PromotScrollListPagePoint::pointTemplate)
      .Field("pointParent", &PromotScrollListPagePoint::pointParent)
      .Operation("FreshPointIndex", static_cast<void (PromotScrollListPagePoint::*)()>(
                                        &PromotScrollListPagePoint::FreshPointIndex));
}

int PromotScrollListPagePoint::nowPageIndex() const {
  return scrollPageSelect ? scrollPageSelect->nowPage() : 0;
}

int PromotScrollListPagePoint::pageCount() const {
  return scrollPageSelect ? scrollPageSelect->maxPage() : 0;
}

void PromotScrollListPagePoint::OnStart() {
  if (!pointParent) pointParent = dynamic_cast<RectTransform*>(&object().transform());
  FreshPointIndex(true);
}

void PromotScrollListPagePoint::OnFrame() {
  if (alwayFreshPointState) FreshPointIndex(false);
  if (alwaySetPointPosition) FreshPositions();
}

// Matches the number of dots to the pages first, then lights the current one. With ignorePreState
// the count, sprites and colors are applied even if they look unchanged.
void PromotScrollListPagePoint::FreshPointIndex(bool ignorePreState) {
  if (!scrollPageSelect) return;
  CheckPointCount(ignorePreState);
  bool missing = false;
  for (size_t i = 0; i < pointList.size(); ++i) {
    if (!pointList[i]) {
      missing = true;
      continue;
    }
    SetPointState(*pointList[i], static_cast<int>(i) == nowPageIndex(), ignorePreState);
  }
  // A destroyed dot does not alter the page count, so the check is forced. It waits until after
  // the loop because it erases from and appends to pointList.
  if (missing) CheckPointCount(true);
}

void PromotScrollListPagePoint::CheckPointCount(bool ignorePreState) {
  const int count = pageCount();
  const int compared = count == 1 ? 0 : count;
  if (!ignorePreState && compared == prePointCount) return;
  prePointCount = compared;
  // Empty references go first, so the later loop can dereference each entry and lost dots are
  // replaced by new copies.
  std::erase_if(pointList, [](const Ref<UiImage>& point) { return !point; });
  if (pointTemplate && pointParent) {
    SceneObject& original = pointTemplate->object();
    if (static_cast<int>(pointList.size()) < count) {
      // The template is switched on so that its copies start active, and is hidden again below if
      // it has a parent.
      if (!original.activeSelf()) original.SetActive(true);
      while (static_cast<int>(pointList.size()) < count) {
        SceneObject& copy = Instantiate(original, &pointParent->object());
        copy.transform().SetLocalScale(original.transform().localScale());
        pointList.emplace_back(copy.GetComponent<UiImage>());
      }
    }
    if (original.parent() && original.activeSelf()) original.SetActive(false);
  }
  // Surplus dots are hidden, not destroyed: going from 5 pages to 3 and back to 5 reuses the same
  // objects.
  for (size_t i = 0; i < pointList.size(); ++i)
    PromotDetailFillItem::SetActive(&pointList[i]->object(), static_cast<int>(i) < count);
  FreshPositions();
}

void PromotScrollListPagePoint::SetPointState(UiImage& item, bool flag, bool ignorePreState) {
  if (spriteChangeState) {
    const std::string& sprite = flag ? spriteOn : spriteOff;
    if (item.sprite() != sprite || ignorePreState) {
      item.SetSprite(sprite);
      // Comes after SetSprite, because the native size is that of the sprite now shown.
      if (useNativeSize) item.SetNativeSize();
    }
  }
  if (colorChangeState) {
    const Color color = flag ? colorOn : colorOff;
    if (!(item.color() == color) || ignorePreState) item.SetColor(color);
  }
}

// Places the first dot so that the whole row is aligned around the anchor, then steps by
// pointOffset. Five pages with offset (50, 0) span 200; alignment 4 gives column 1 and row 1, so
// the dots sit at -100, -50, 0, 50 and 100. Column 0 starts at 0, and column 2 ends there.
void PromotScrollListPagePoint::FreshPositions() {
  if (!scrollPageSelect || !setPointPosiiton) return;
  const float a = static_cast<float>(std::max(0, pageCount() - 1));
  const float ox = pointOffset.x * a, oy = pointOffset.y * a;
  const int alignment = std::min(static_cast<int>(positionAlignment), 8);
  const int column = alignment % 3, row = std::min(alignment / 3, 2);
  pointInitPosition = {column == 0   ? 0
                       : column == 1 ? -ox / 2
                                     : -ox,
                       row == 0   ? -oy
                       : row == 1 ? -oy / 2
                                  : 0};
  for (size_t i = 0; i < pointList.size(); ++i) {
    if (!pointList[i]) continue;
    if (auto* rect = dynamic_cast<RectTransform*>(&pointList[i]->object().transform()))
      rect->SetAnchoredPosition(pointInitPosition + pointOffset * static_cast<float>(i));
  }
}

}  // namespace tipper
