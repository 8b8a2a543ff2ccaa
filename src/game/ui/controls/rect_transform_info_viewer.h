#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/core/component.h"

namespace tipper {

/// A copy of a rectangle's values, for reading while authoring.
struct RectValueInfo {
  static void Describe(Struct<RectValueInfo>& s);
  void GetValueInfo(const RectTransform& item);
  bool operator==(const RectValueInfo&) const = default;

  Vec2 anchoredPosition{0};
  Vec3 anchoredPosition3D{0};
  Vec2 anchorMax{0};
  Vec2 anchorMin{0};
  Vec2 offsetMax{0};
  Vec2 offsetMin{0};
  Vec2 pivot{0};
  Vec4 rect{0};  ///< x, y, width, height
  Vec2 rectSize{0};
  Vec2 sizeDelta{0};
  Vec2 inParentAnchor{0.5f};
};

/// Authoring aid: mirrors a rectangle's values and re-anchors it to the point
/// of its parent where it sits, keeping its size.
class RectTransformInfoViewer : public Component {
 public:
  static void Describe(Type<RectTransformInfoViewer>& type);
  static constexpr int kHorizontal = 0;
  static constexpr int kVertical = 1;

  void SetHorizontalToParentAnchor();
  void SetVerticalToParentAnchor();
  void SetAllAnchorToParentAnchor();

  static void SetToParentAnchorByAxis(RectTransform* targetRect, Vec2 inParentAnchor, int axis);
  static void SetToParentAnchorBothAxis(RectTransform* targetRect, Vec2 inParentAnchor);
  /// The fraction of the parent at which the item's pivot sits; the middle
  /// without a parent rectangle.
  static Vec2 CaculateInParentAnchor(const RectTransform& item);
  static float CaculateAnchorPosition(float currentPosition, float parentSizeValue,
                                      float contentAnchorMin, float contentAnchorMax,
                                      float contentPivot);

  Ref<RectTransform> targetRect;
  RectValueInfo valueInfo;

 protected:
  void OnReset() override;
  void OnFrame() override;
};

}  // namespace tipper
