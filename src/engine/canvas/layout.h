#pragma once

#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/core/object.h"

namespace tipper {

/// What an element asks of a layout along both axes, in canvas units.
struct LayoutSizes {
  Vec2 min{0};
  Vec2 preferred{0};
  Vec2 flexible{0};
};

/// Overrides what its element asks of the layout around it; a negative value
/// leaves that size to the element's content.
class LayoutElement : public Component {
 public:
  static void Describe(Type<LayoutElement>& type);
  /// After writing a field from code, so the canvas lays out again.
  void SetDirty() { object().MarkChanged(); }

  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

/// Places the active children of its object. Children without a rectangle, or
/// that ignore layout, are left alone; inactive ones take no room.
class LayoutGroup : public Component {
 public:
  static void Describe(Type<LayoutGroup>& type);
  /// After writing a field from code, so the canvas lays out again.
  void SetDirty() { object().MarkChanged(); }

  virtual LayoutSizes Measure() const;
  virtual void Arrange() {}

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::kUpperLeft;

 protected:
  std::vector<RectTransform*> LaidOutChildren() const;
  RectTransform* self() const;
  /// The size a child asks for by itself inside this group.
  Vec2 OwnSize(const RectTransform& child) const;
  /// Sets a child's rectangle from the group's top left, y growing down.
  static void PlaceChild(RectTransform& child, Vec2 topLeft, Vec2 size);
};

/// A row (horizontal) or a column of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  LayoutSizes Measure() const override;
  void Arrange() override;

  float spacing = 0;
  bool childControlWidth = true, childControlHeight = true;
  bool childForceExpandWidth = true, childForceExpandHeight = true;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

 private:
  int axis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Describe(Type<HorizontalLayoutGroup>& type);
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Describe(Type<VerticalLayoutGroup>& type);
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

/// Cells of one size in rows, left to right from the top.
class GridLayoutGroup : public LayoutGroup {
 public:
  static void Describe(Type<GridLayoutGroup>& type);
  enum class Constraint { kFlexible, kFixedColumnCount, kFixedRowCount };
  LayoutSizes Measure() const override;
  void Arrange() override;

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Constraint constraint = Constraint::kFlexible;
  int constraintCount = 2;

 private:
  int Columns(int count, float width) const;
};

/// Sizes its own rectangle to what its content asks.
class ContentSizeFitter : public Component {
 public:
  static void Describe(Type<ContentSizeFitter>& type);
  enum class FitMode { kUnconstrained, kMinSize, kPreferredSize };
  void SetDirty() { object().MarkChanged(); }

  FitMode horizontalFit = FitMode::kUnconstrained;
  FitMode verticalFit = FitMode::kUnconstrained;
};

/// What an object asks of a layout: its group's needs, else its graphic's,
/// overridden by its layout element.
LayoutSizes MeasureElement(const SceneObject& object);
/// Whether a layout around `object` gives it room.
bool TakesLayoutRoom(const SceneObject& object);

}  // namespace tipper
