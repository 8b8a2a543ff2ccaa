#pragma once

#include "engine/core/transform.h"

namespace tipper {

/// An axis-aligned rectangle: x, y is the lower left corner (y up).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

/// Where content sits in a rectangle: rows upper, middle, lower; columns left,
/// centre, right.
enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight
};
std::span<const EnumName<TextAnchor>> EnumNames(TextAnchor);
/// 0, 0.5 or 1 across (x) and up from the bottom (y).
Vec2 AnchorFraction(TextAnchor anchor);

/// Insets of a rectangle in canvas units.
struct RectOffset {
  static void Describe(Struct<RectOffset>& s);
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

/// The transform of a canvas element: a rectangle placed by anchors (fractions
/// of the parent's rectangle), a pivot (a fraction of its own), an anchored
/// position (pivot from the anchor point) and a size delta (size beyond the
/// anchors' span). Units are canvas units: pixels at the reference size.
/// Layout writes the local position from these; a local position written by
/// code moves the anchored position by the same amount. A rectangle that
/// replaces a plain transform starts at its anchor point.
class RectTransform : public Transform {
 public:
  static void Describe(Type<RectTransform>& type);

  Vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vec2 value);
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vec2 value);
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 value);
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 value);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 value);
  /// Lower left corner from the lower left anchor; upper right from the upper right.
  Vec2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
  void SetOffsetMin(Vec2 value);
  Vec2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2(1) - pivot_); }
  void SetOffsetMax(Vec2 value);
  /// Sets the size along an axis (0 x, 1 y) whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  /// The rectangle in local units around the pivot, as of the last layout.
  Rect rect() const { return rect_; }
  /// Screen pixels, origin top left, as of the last layout: the bounds of the
  /// four corners.
  Rect screenRect() const { return screenRect_; }
  /// The four corners in screen pixels (top left origin): lower left, upper
  /// left, upper right, lower right.
  const Vec2* screenCorners() const { return corners_; }

  /// Lays this rectangle out inside its parent's; the canvas calls it.
  void Place(const Rect& parentRect);
  void SetScreenCorners(const Vec2 corners[4]);

 protected:
  /// Kept in its place on the screen: anchored position and size are worked out
  /// anew against the new parent's rectangle.
  void OnParentChanged(bool keptWorldPose) override;

 private:
  void Changed();
  void SyncFromCode();

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0};
  Vec2 sizeDelta_{100};
  Rect rect_;
  Rect screenRect_;
  Vec2 corners_[4]{};
  Vec3 placed_{0};  ///< local position the last layout wrote
  bool everPlaced_ = false;
};

}  // namespace tipper
