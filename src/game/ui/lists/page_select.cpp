#include "game/ui/lists/page_select.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/scene/screen.h"

namespace tipper {

void PageSelect::Describe(Type<PageSelect>& type) {
  type.Field("nowPage", &PageSelect::nowPage).Field("maxPage", &PageSelect::maxPage);
}

// ---- dots ----

void PagePoint1::Describe(Type<PagePoint1>& type) {
  type.Field("choosePoint", &PagePoint1::choosePoint)
      .Field("noChoosePoint", &PagePoint1::noChoosePoint)
      .Field("xDistance", &PagePoint1::xDistance)
      .Field("yDistance", &PagePoint1::yDistance)
      .Field("positionOffset", &PagePoint1::positionOffset)
      .Field("selector", &PagePoint1::selector)
      .Field("freashPositionInRuntime", &PagePoint1::freashPositionInRuntime)
      .Operation("Creat", &PagePoint1::Creat)
      .Operation("FreashPosition", &PagePoint1::FreashPosition)
      .Operation("FreashPoint", &PagePoint1::FreashPoint);
}

void PagePoint1::OnStart() {
  points.clear();
  Invoke("Creat", kCreateDelay);
}

void PagePoint1::Creat() {
  for (const Ref<UiImage>& dot : points) {
    if (dot) DestroyImmediate(dot->object());
  }
  points.clear();
  const int pages = selector ? selector->maxPage : 0;
  for (int i = 0; i < pages; ++i) {
    SceneObject& dot = SceneObject::Create(fmt::format("point{}", i), &object());
    dot.AddComponent<RectTransform>().SetSizeDelta(Vec2(0));
    UiImage& image = dot.AddComponent<UiImage>();
    image.SetRaycastTarget(false);
    dot.transform().SetLocalScale(Vec3(1));
    points.emplace_back(&image);
  }
  FreashPosition();
}

void PagePoint1::FreashPosition() {
  for (size_t i = 0; i < points.size(); ++i) {
    if (!points[i]) continue;
    const float n = static_cast<float>(i);
    points[i]->rectTransform()->SetAnchoredPosition(
        {xDistance * n + positionOffset.x, yDistance * n + positionOffset.y});
  }
}

void PagePoint1::FreashPoint() {
  if (points.empty()) return;
  for (const Ref<UiImage>& dot : points) {
    if (!dot) continue;
    dot->SetSprite(noChoosePoint);
    dot->SetNativeSize();
  }
  const int page = selector ? selector->nowPage : -1;
  if (page >= 0 && page < static_cast<int>(points.size()) && points[static_cast<size_t>(page)]) {
    points[static_cast<size_t>(page)]->SetSprite(choosePoint);
    points[static_cast<size_t>(page)]->SetNativeSize();
  }
}

void PagePoint1::OnFrame() {
  if (freashPositionInRuntime) FreashPosition();
  FreashPoint();
}

// ---- paged drag selector ----

void SelectType1::Describe(Type<SelectType1>& type) {
  type.Base<PageSelect>()
      .Field("moveScale", &SelectType1::moveScale)
      .Field("moveSpeed", &SelectType1::moveSpeed)
      .Field("movePageByDragSpeed", &SelectType1::movePageByDragSpeed)
      .Field("rectTransfrom", &SelectType1::rectTransfrom)
      .Field("moveX", &SelectType1::moveX)
      .Field("moveY", &SelectType1::moveY)
      .Field("fixLimit", &SelectType1::fixLimit)
      .Field("pageDistance", &SelectType1::pageDistance)
      .Field("canDrag", &SelectType1::canDrag);
}

void SelectType1::OnCreate() {
  if (rectTransfrom) oldAnchoredPosition = rectTransfrom->anchoredPosition();
  const int width = Screen::width();
  screenScale = width > 0 ? kReferenceScreenWidth / static_cast<float>(width) : 1;
}

int SelectType1::PageAt(float position, float origin) const {
  if (!(pageDistance != 0)) return 0;
  return -static_cast<int>(std::nearbyint((position - origin) / pageDistance));
}

void SelectType1::OnPointerDown(PointerEventData& /*event*/) { oldPage = nowPage; }

void SelectType1::OnPointerUp(PointerEventData& /*event*/) {}

void SelectType1::OnDrag(PointerEventData& event) {
  if (!canDrag || !rectTransfrom) return;
  Vec2 p = rectTransfrom->anchoredPosition();
  if (moveX) nowPage = PageAt(p.x, oldAnchoredPosition.x);
  if (moveY) nowPage = PageAt(p.y, oldAnchoredPosition.y);
  nowPage = std::clamp(nowPage, 0, std::max(0, maxPage - 1));
  // Screen pixels grow downwards; canvas units grow upwards.
  const Vec2 step{event.delta.x, -event.delta.y};
  const float reach = pageDistance * static_cast<float>(std::max(0, maxPage - 1));
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !moveX) || (axis == 1 && !moveY)) continue;
    p[axis] += step[axis] * moveScale * screenScale;
    if (fixLimit) {
      const float home = oldAnchoredPosition[axis];
      p[axis] = std::clamp(p[axis], std::min(home - reach, home), std::max(home - reach, home));
    }
  }
  rectTransfrom->SetAnchoredPosition(p);
  draging = event.dragging;
  vec = step;
}

void SelectType1::OnEndDrag(PointerEventData& /*event*/) {
  draging = false;
  if (nowPage == oldPage) {
    if (moveX) {
      if (vec.x < -movePageByDragSpeed) nowPage = nowPage + 1;
      if (vec.x > movePageByDragSpeed) nowPage = nowPage - 1;
    }
    if (moveY) {
      if (vec.y < -movePageByDragSpeed) nowPage = nowPage + 1;
      if (vec.y > movePageByDragSpeed) nowPage = nowPage - 1;
    }
  }
  nowPage = std::clamp(nowPage, 0, std::max(0, maxPage - 1));
}

void SelectType1::OnFrame() {
  if (draging || !rectTransfrom) return;
  const float fraction = std::clamp(moveSpeed * Time::deltaTime(), 0.0f, 1.0f);
  Vec2 target = oldAnchoredPosition;
  if (moveX) target.x = oldAnchoredPosition.x - static_cast<float>(nowPage) * pageDistance;
  if (moveY) target.y = oldAnchoredPosition.y - static_cast<float>(nowPage) * pageDistance;
  const Vec2 p = rectTransfrom->anchoredPosition();
  if (p != target) rectTransfrom->SetAnchoredPosition(p + (target - p) * fraction);
}

}  // namespace tipper
