#include "game/ui/controls/rect_transform_info_viewer.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace tipper {

namespace {
RectTransform* ParentRect(const RectTransform& item) {
  SceneObject* parent = item.object().parent();
  return parent ? dynamic_cast<RectTransform*>(&parent->transform()) : nullptr;
}
}  // namespace

void RectValueInfo::Describe(Struct<RectValueInfo>& s) {
  s.Field("anchoredPosition", &RectValueInfo::anchoredPosition)
      .Field("anchoredPosition3D", &RectValueInfo::anchoredPosition3D)
      .Field("anchorMax", &RectValueInfo::anchorMax)
      .Field("anchorMin", &RectValueInfo::anchorMin)
      .Field("offsetMax", &RectValueInfo::offsetMax)
      .Field("offsetMin", &RectValueInfo::offsetMin)
      .Field("pivot", &RectValueInfo::pivot)
      .Field("rect", &RectValueInfo::rect)
      .Field("rectSize", &RectValueInfo::rectSize)
      .Field("sizeDelta", &RectValueInfo::sizeDelta)
      .Field("inParentAnchor", &RectValueInfo::inParentAnchor);
}

void RectValueInfo::GetValueInfo(const RectTransform& item) {
  anchoredPosition = item.anchoredPosition();
  anchoredPosition3D = {anchoredPosition.x, anchoredPosition.y, item.localPosition().z};
  anchorMax = item.anchorMax();
  anchorMin = item.anchorMin();
  offsetMax = item.offsetMax();
  offsetMin = item.offsetMin();
  pivot = item.pivot();
  const Rect r = item.rect();
  rect = {r.x, r.y, r.width, r.height};
  rectSize = r.size();
  sizeDelta = item.sizeDelta();
  inParentAnchor = RectTransformInfoViewer::CaculateInParentAnchor(item);
}

void RectTransformInfoViewer::Describe(Type<RectTransformInfoViewer>& type) {
  type.Field("targetRect", &RectTransformInfoViewer::targetRect)
      .Field("valueInfo", &RectTransformInfoViewer::valueInfo)
      .Operation("SetHorizontalToParentAnchor",
                 &RectTransformInfoViewer::SetHorizontalToParentAnchor)
      .Operation("SetVerticalToParentAnchor", &RectTransformInfoViewer::SetVerticalToParentAnchor)
      .Operation("SetAllAnchorToParentAnchor",
                 &RectTransformInfoViewer::SetAllAnchorToParentAnchor);
}

void RectTransformInfoViewer::OnReset() { targetRect = dynamic_cast<RectTransform*>(&transform()); }

void RectTransformInfoViewer::OnFrame() {
  if (targetRect) valueInfo.GetValueInfo(*targetRect);
}

float RectTransformInfoViewer::CaculateAnchorPosition(float currentPosition, float parentSizeValue,
                                                      float contentAnchorMin,
                                                      float contentAnchorMax, float contentPivot) {
  if (parentSizeValue == 0) return 0.5f;
  const float shift = parentSizeValue * ((0.5f - contentAnchorMax) * contentPivot +
                                         (0.5f - contentAnchorMin) * (1 - contentPivot));
  return (currentPosition - shift + parentSizeValue / 2) / parentSizeValue;
}

Vec2 RectTransformInfoViewer::CaculateInParentAnchor(const RectTransform& item) {
  RectTransform* parent = ParentRect(item);
  if (!parent) return {0.5f, 0.5f};
  const Vec2 size = parent->rect().size();
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    out[axis] =
        CaculateAnchorPosition(item.anchoredPosition()[axis], size[axis], item.anchorMin()[axis],
                               item.anchorMax()[axis], item.pivot()[axis]);
  }
  return out;
}

void RectTransformInfoViewer::SetToParentAnchorByAxis(RectTransform* targetRect,
                                                      Vec2 inParentAnchor, int axis) {
  if (!targetRect) {
    Log::Error("SetToParentAnchorByAxis Null targetRect value");
    return;
  }
  const float size = targetRect->rect().size()[axis];
  Vec2 min = targetRect->anchorMin(), max = targetRect->anchorMax();
  min[axis] = max[axis] = inParentAnchor[axis];
  targetRect->SetAnchorMin(min);
  targetRect->SetAnchorMax(max);
  Vec2 anchored = targetRect->anchoredPosition();
  anchored[axis] = 0;
  targetRect->SetAnchoredPosition(anchored);
  targetRect->SetSizeWithCurrentAnchors(axis, size);
}

void RectTransformInfoViewer::SetToParentAnchorBothAxis(RectTransform* targetRect,
                                                        Vec2 inParentAnchor) {
  if (!targetRect) {
    Log::Error("SetToParentAnchorByAxis Null targetRect value");
    return;
  }
  SetToParentAnchorByAxis(targetRect, inParentAnchor, kHorizontal);
  SetToParentAnchorByAxis(targetRect, inParentAnchor, kVertical);
}

void RectTransformInfoViewer::SetHorizontalToParentAnchor() {
  // Re-anchors the horizontal axis, as its name says.
  SetToParentAnchorByAxis(targetRect.get(), valueInfo.inParentAnchor, kHorizontal);
}

void RectTransformInfoViewer::SetVerticalToParentAnchor() {
  SetToParentAnchorByAxis(targetRect.get(), valueInfo.inParentAnchor, kVertical);
}

void RectTransformInfoViewer::SetAllAnchorToParentAnchor() {
  SetToParentAnchorBothAxis(targetRect.get(), valueInfo.inParentAnchor);
}

}  // namespace tipper
