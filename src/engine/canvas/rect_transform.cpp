/*
 * Works out a canvas rectangle from anchors, pivot, anchored position and size delta, and writes
 * the result as the local position. Setters store a value and mark the object changed; Place then
 * resolves the values against the parent's rectangle. placed_ remembers the local position layout
 * last accounted for, so any difference from the current one is a move made by code, which
 * SyncFromCode folds into the anchored position.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/core/object.h"

namespace tipper {

namespace {
constexpr EnumName<TextAnchor> kTextAnchorNames[] = {
    {"UpperLeft", TextAnchor::kUpperLeft},       {"UpperCenter", TextAnchor::kUpperCenter},
    {"UpperRight", TextAnchor::kUpperRight},     {"MiddleLeft", TextAnchor::kMiddleLeft},
    {"MiddleCenter", TextAnchor::kMiddleCenter}, {"MiddleRight", TextAnchor::kMiddleRight},
    {"LowerLeft", TextAnchor::kLowerLeft},       {"LowerCenter", TextAnchor::kLowerCenter},
    {"LowerRight", TextAnchor::kLowerRight}};
}  // namespace

std::span<const EnumName<TextAnchor>> EnumNames(TextAnchor) { return kTextAnchorNames; }

Vec2 AnchorFraction(TextAnchor anchor) {
  // Relies on the enum running row by row from the upper left: kMiddleRight is 5, so column 2 and
  // row 1, giving (1, 0.5).
  const int index = static_cast<int>(anchor);
  const int column = index % 3, row = index / 3;
  return {static_cast<float>(column) * 0.5f, 1 - static_cast<float>(row) * 0.5f};
}

void RectOffset::Describe(Struct<RectOffset>& s) {
  s.Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

void RectTransform::Describe(Type<RectTransform>& type) {
  type.Base<Transform>()
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("anchoredPosition", &RectTransform::anchoredPosition,
                &RectTransform::SetAnchoredPosition)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin, Hidden)
      .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax, Hidden);
}

void RectTransform::Changed() {
  if (&object().transform() == this) object().MarkChanged();
}

void RectTransform::SetAnchorMin(Vec2 value) {
  anchorMin_ = value;
  Changed();
}

void RectTransform::SetAnchorMax(Vec2 value) {
  anchorMax_ = value;
  Changed();
}

void RectTransform::SetPivot(Vec2 value) {
  pivot_ = value;
  Changed();
}

Vec2 RectTransform::anchoredPosition() const {
  if (!everPlaced_) return anchoredPosition_;
  // Adds what code has moved since the last layout: anchored x 10, placed at 50 and now at 65
  // reads as 25.
  return anchoredPosition_ + Vec2(localPosition() - placed_);
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
  // Takes in moves made by code first; otherwise the delta below would start from an outdated
  // position.
  SyncFromCode();
  if (everPlaced_ && value != anchoredPosition_) {
    // Moves at once, so positions read before the next layout are current.
    Vec2 delta = value - anchoredPosition_;
    // placed_ moves along with the local position, or the next sync would add this delta a second
    // time.
    placed_ += Vec3(delta, 0);
    SetLocalPosition(placed_);
  }
  anchoredPosition_ = value;
  Changed();
}

void RectTransform::SetSizeDelta(Vec2 value) {
  sizeDelta_ = value;
  Changed();
}

void RectTransform::SetOffsetMin(Vec2 value) {
  // Read before the size changes, since it is derived from it; this corner stays put. With pivot
  // 0.5, position 0 and size 100, setting -30 gives size 80 and position 10, so the upper offset
  // is still 50.
  Vec2 max = offsetMax();
  sizeDelta_ = max - value;
  SyncFromCode();
  anchoredPosition_ = value + sizeDelta_ * pivot_;
  Changed();
}

void RectTransform::SetOffsetMax(Vec2 value) {
  Vec2 min = offsetMin();
  sizeDelta_ = value - min;
  SyncFromCode();
  anchoredPosition_ = min + sizeDelta_ * pivot_;
  Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  int a = axis == 0 ? 0 : 1;
  Transform* p = parent();
  auto* parentRect = dynamic_cast<RectTransform*>(p);
  float parentSize = parentRect ? parentRect->rect_.size()[a] : 0;
  // The anchors' span already gives part of the size: for 300 in a parent 400 wide with anchors
  // 0.25 and 0.75, the delta is 100. The parent's size is that of its last layout, or 0 without a
  // rectangle.
  sizeDelta_[a] = size - parentSize * (anchorMax_[a] - anchorMin_[a]);
  Changed();
}

void RectTransform::SyncFromCode() {
  // A local position written by code since the last layout moves the anchored position.
  if (!everPlaced_) return;
  // Must come before placed_ is updated, since the difference between the two is what is being
  // added.
  anchoredPosition_ = anchoredPosition();
  placed_ = localPosition();
}

void RectTransform::OnParentChanged(bool keptWorldPose) {
  auto* parentRect = dynamic_cast<RectTransform*>(parent());
  // Before the first layout there is no rectangle to keep, so the stored values are left to be
  // resolved against the new parent.
  if (!keptWorldPose || !everPlaced_ || !parentRect) return;
  const Rect& p = parentRect->rect_;
  const Vec2 anchorLow = p.min() + p.size() * anchorMin_;
  const Vec2 anchorHigh = p.min() + p.size() * anchorMax_;
  // Place solved backwards: size and position are known, and the delta and anchored position that
  // produce them are worked out.
  sizeDelta_ = rect_.size() - (anchorHigh - anchorLow);
  placed_ = localPosition();
  anchoredPosition_ = Vec2(placed_) - (anchorLow + (anchorHigh - anchorLow) * pivot_);
  Changed();
}

void RectTransform::Place(const Rect& parentRect) {
  SyncFromCode();
  Vec2 anchorLow = parentRect.min() + parentRect.size() * anchorMin_;
  Vec2 anchorHigh = parentRect.min() + parentRect.size() * anchorMax_;
  // For a parent from -200 to 200, anchors 0 and 1, pivot 0.5, size delta -20 and position 5, the
  // size is 380, the reference 0 and the local x 5; rect_ then starts at -190.
  Vec2 size = anchorHigh - anchorLow + sizeDelta_;
  Vec2 reference = anchorLow + (anchorHigh - anchorLow) * pivot_;
  Vec2 position = reference + anchoredPosition_;
  rect_ = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  // Layout decides x and y only; the depth stays as it was.
  Vec3 local(position, localPosition().z);
  if (local != localPosition()) SetLocalPosition(local);
  placed_ = local;
  everPlaced_ = true;
}

void RectTransform::SetScreenCorners(const Vec2 corners[4]) {
  // A rotated element has bounds larger than itself, so the corners are kept beside them for exact
  // hit tests.
  Vec2 low = corners[0], high = corners[0];
  for (int i = 0; i < 4; ++i) {
    corners_[i] = corners[i];
    low = glm::min(low, corners[i]);
    high = glm::max(high, corners[i]);
  }
  screenRect_ = Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace tipper
