/*
 * Works out how much room elements want and places the children of rows, columns and grids.
 * MeasureElement and the groups' Measure call each other down the tree, so a nested group's size
 * includes its children's. Arrange goes the other way: it reads the group's own current rectangle,
 * so that must be settled before its children are placed. Positions are worked out from the top
 * left with y down, and PlaceChild alone converts them to anchored positions.
 */
#include "engine/canvas/layout.h"

#include <cmath>

#include "engine/canvas/graphic.h"
#include "engine/core/object.h"

namespace tipper {

namespace {

constexpr EnumName<GridLayoutGroup::Constraint> kConstraintNames[] = {
    {"Flexible", GridLayoutGroup::Constraint::kFlexible},
    {"FixedColumnCount", GridLayoutGroup::Constraint::kFixedColumnCount},
    {"FixedRowCount", GridLayoutGroup::Constraint::kFixedRowCount}};
constexpr EnumName<ContentSizeFitter::FitMode> kFitNames[] = {
    {"Unconstrained", ContentSizeFitter::FitMode::kUnconstrained},
    {"MinSize", ContentSizeFitter::FitMode::kMinSize},
    {"PreferredSize", ContentSizeFitter::FitMode::kPreferredSize}};

template <class T>
void DescribeRow(Type<T>& type) {
  // The template keyword is needed because type depends on T. Both row groups register the same
  // fields through this one function.
  type.template Base<LayoutGroup>()
      .Field("spacing", &T::spacing)
      .Field("childControlWidth", &T::childControlWidth)
      .Field("childControlHeight", &T::childControlHeight)
      .Field("childForceExpandWidth", &T::childForceExpandWidth)
      .Field("childForceExpandHeight", &T::childForceExpandHeight);
}

}  // namespace

std::span<const EnumName<GridLayoutGroup::Constraint>> EnumNames(GridLayoutGroup::Constraint) {
  return kConstraintNames;
}
std::span<const EnumName<ContentSizeFitter::FitMode>> EnumNames(ContentSizeFitter::FitMode) {
  return kFitNames;
}

void LayoutElement::Describe(Type<LayoutElement>& type) {
  type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
  type.Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment);
}

void HorizontalLayoutGroup::Describe(Type<HorizontalLayoutGroup>& type) { DescribeRow(type); }
void VerticalLayoutGroup::Describe(Type<VerticalLayoutGroup>& type) { DescribeRow(type); }

void GridLayoutGroup::Describe(Type<GridLayoutGroup>& type) {
  type.Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void ContentSizeFitter::Describe(Type<ContentSizeFitter>& type) {
  type.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// Besides filtering, this guarantees a RectTransform, which LaidOutChildren relies on for its
// static_cast. A disabled LayoutElement cannot opt its object out.
bool TakesLayoutRoom(const SceneObject& object) {
  if (!object.activeSelf()) return false;
  if (!dynamic_cast<RectTransform*>(&object.transform())) return false;
  auto* element = object.GetComponent<LayoutElement>();
  return !(element && element->enabled() && element->ignoreLayout);
}

LayoutSizes MeasureElement(const SceneObject& object) {
  LayoutSizes sizes;
  auto* group = object.GetComponent<LayoutGroup>();
  if (group && group->enabled()) {
    // An enabled group speaks for its object; graphics beside it, such as a background, are not
    // asked.
    sizes = group->Measure();
  } else {
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
      if (!graphic->enabled()) continue;
      // With several graphics the largest wish wins on each axis separately.
      sizes.preferred = glm::max(sizes.preferred, graphic->PreferredSize());
    }
  }
  if (auto* e = object.GetComponent<LayoutElement>(); e && e->enabled()) {
    // A negative value means not set and leaves the measured one; 0 is a real setting.
    if (e->minWidth >= 0) sizes.min.x = e->minWidth;
    if (e->minHeight >= 0) sizes.min.y = e->minHeight;
    if (e->preferredWidth >= 0) sizes.preferred.x = e->preferredWidth;
    if (e->preferredHeight >= 0) sizes.preferred.y = e->preferredHeight;
    if (e->flexibleWidth >= 0) sizes.flexible.x = e->flexibleWidth;
    if (e->flexibleHeight >= 0) sizes.flexible.y = e->flexibleHeight;
  }
  // A preferred width of 50 with a minimum of 80 becomes 80. Arrange interpolates and clamps
  // between the two, so they must be in order.
  sizes.preferred = glm::max(sizes.preferred, sizes.min);
  return sizes;
}

// Null when the object has a plain transform; callers check for it.
RectTransform* LayoutGroup::self() const { return dynamic_cast<RectTransform*>(&transform()); }

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> out;
  for (SceneObject* child : object().children()) {
    if (TakesLayoutRoom(*child)) out.push_back(static_cast<RectTransform*>(&child->transform()));
  }
  return out;
}

LayoutSizes LayoutGroup::Measure() const {
  LayoutSizes sizes;
  // With no arrangement of its own, the base asks for its padding only.
  sizes.min = sizes.preferred = Vec2(padding.horizontal(), padding.vertical());
  return sizes;
}

Vec2 LayoutGroup::OwnSize(const RectTransform& child) const {
  // From its anchors and size delta, not its last laid-out rectangle: before
  // the first layout that is empty, and a group that kept it would keep it so.
  const RectTransform* me = self();
  Vec2 parent = me ? me->rect().size() : Vec2(0);
  // For a parent 200 wide, anchors at 0 and 1 with a size delta of -20 give 180; with the anchors
  // together the size delta is the size.
  return parent * (child.anchorMax() - child.anchorMin()) + child.sizeDelta();
}

// Pins both anchors to the parent's top left corner, so the size delta is the whole size and
// OwnSize returns it in later passes.
void LayoutGroup::PlaceChild(RectTransform& child, Vec2 topLeft, Vec2 size) {
  child.SetAnchorMin({0, 1});
  child.SetAnchorMax({0, 1});
  child.SetSizeDelta(size);
  Vec2 pivot = child.pivot();
  // The anchored position is that of the pivot, with y up. A top left of (10, 20), a size of (100,
  // 40) and a centred pivot give (60, -40).
  child.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1 - pivot.y))});
}

// Along the axis sizes add up; across it the largest child decides. Three children preferring 50,
// with spacing 10 and padding 5 at each end, prefer 150 + 20 + 10 = 180.
LayoutSizes HorizontalOrVerticalLayoutGroup::Measure() const {
  LayoutSizes sizes;
  int along = axis_, across = 1 - axis_;
  std::vector<RectTransform*> children = LaidOutChildren();
  bool control[2] = {childControlWidth, childControlHeight};
  bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  for (RectTransform* child : children) {
    LayoutSizes c = MeasureElement(child->object());
    for (int axis : {along, across}) {
      // An axis the group does not control has one fixed size, so minimum and preferred are both
      // the child's own. Arrange repeats these two adjustments, and they must stay alike or the
      // measured size will not fit the arranged children.
      if (!control[axis]) c.min[axis] = c.preferred[axis] = OwnSize(*child)[axis];
      if (expand[axis]) c.flexible[axis] = std::max(c.flexible[axis], 1.0f);
    }
    sizes.min[along] += c.min[along];
    sizes.preferred[along] += c.preferred[along];
    sizes.flexible[along] += c.flexible[along];
    sizes.min[across] = std::max(sizes.min[across], c.min[across]);
    sizes.preferred[across] = std::max(sizes.preferred[across], c.preferred[across]);
    sizes.flexible[across] = std::max(sizes.flexible[across], c.flexible[across]);
  }
  // The empty case is tested first because size() is unsigned and 0 - 1 would wrap to a huge
  // number.
  float gaps = children.empty() ? 0 : spacing * (children.size() - 1);
  Vec2 pad(padding.horizontal(), padding.vertical());
  sizes.min[along] += gaps;
  sizes.preferred[along] += gaps;
  sizes.min += pad;
  sizes.preferred += pad;
  return sizes;
}

// Works in two passes: the first totals what the children want, the second settles their sizes.
// Alignment comes last, as it needs the total used.
void HorizontalOrVerticalLayoutGroup::Arrange() {
  RectTransform* me = self();
  if (!me) return;
  int along = axis_, across = 1 - axis_;
  std::vector<RectTransform*> children = LaidOutChildren();
  bool control[2] = {childControlWidth, childControlHeight};
  bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  Vec2 inner = me->rect().size() - Vec2(padding.horizontal(), padding.vertical());
  std::vector<LayoutSizes> measured;
  float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
  for (RectTransform* child : children) {
    LayoutSizes c = MeasureElement(child->object());
    for (int axis : {along, across}) {
      if (!control[axis]) c.min[axis] = c.preferred[axis] = OwnSize(*child)[axis];
      if (expand[axis]) c.flexible[axis] = std::max(c.flexible[axis], 1.0f);
    }
    totalMin += c.min[along];
    totalPreferred += c.preferred[along];
    totalFlexible += c.flexible[along];
    measured.push_back(c);
  }
  float gaps = children.empty() ? 0 : spacing * (children.size() - 1);
  float room = inner[along] - gaps;
  // Short of room: between minimum and preferred. Spare room: to the flexible.
  float squeeze = Maths::InverseLerp(totalMin, totalPreferred, room);
  // Room beyond the preferred total, shared by flexible weight: 100 spare between weights 1 and 3
  // gives 25 and 75. If the group does not control this axis the children keep their size and the
  // room is left to alignment.
  float spare = control[along] && totalFlexible > 0 ? std::max(0.0f, room - totalPreferred) : 0;
  float used = gaps;
  std::vector<Vec2> sizes;
  for (size_t i = 0; i < children.size(); ++i) {
    const LayoutSizes& c = measured[i];
    Vec2 size = OwnSize(*children[i]);
    if (control[along]) {
      // With a total minimum of 100, a total preferred of 200 and room for 150, squeeze is 0.5, so
      // a child between 20 and 60 gets 40.
      size[along] = room < totalPreferred ? Maths::Lerp(c.min[along], c.preferred[along], squeeze)
                                          : c.preferred[along];
      if (totalFlexible > 0) size[along] += spare * c.flexible[along] / totalFlexible;
    }
    if (control[across]) {
      // Any flexible weight fills the full depth. Otherwise the child takes the space on offer
      // within its own limits: 100 offered to a child between 20 and 60 gives 60.
      size[across] = c.flexible[across] > 0
                         ? inner[across]
                         : Maths::Clamp(inner[across], c.min[across], c.preferred[across]);
    }
    used += size[along];
    sizes.push_back(size);
  }
  Vec2 align = AnchorFraction(childAlignment);
  // Fractions from the top left: across grows right, down grows down.
  float alongAlign = along == 0 ? align.x : 1 - align.y;
  float acrossAlign = across == 0 ? align.x : 1 - align.y;
  float leading[2] = {static_cast<float>(padding.left), static_cast<float>(padding.top)};
  // Leftover room shifts the whole run: 300 inside with 200 used, centred, starts 50 in. When the
  // children overflow, the shift is held at 0 so the run still begins at the padding.
  float cursor = leading[along] + std::max(0.0f, inner[along] - used) * alongAlign;
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 topLeft;
    topLeft[along] = cursor;
    // Not held at 0 here, so a centred child deeper than the group sticks out equally on both
    // sides.
    topLeft[across] = leading[across] + (inner[across] - sizes[i][across]) * acrossAlign;
    PlaceChild(*children[i], topLeft, sizes[i]);
    cursor += sizes[i][along] + spacing;
  }
}

// Never returns less than 1, so callers can divide by the result.
int GridLayoutGroup::Columns(int count, float width) const {
  if (count <= 0) return 1;
  switch (constraint) {
    case Constraint::kFixedColumnCount:
      return std::max(1, constraintCount);
    case Constraint::kFixedRowCount:
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      return std::max(1, (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    case Constraint::kFlexible:
      break;
  }
  // n cells have n - 1 gaps, so one extra gap is added before dividing by the cell pitch. A width
  // of 320 less padding 20, plus gap 10, is 310; at a pitch of 100 that fits 3.
  float inner = width - padding.horizontal() + spacing.x;
  int fit = static_cast<int>(std::floor(inner / std::max(cellSize.x + spacing.x, 1.0f)));
  return Maths::Clamp(fit, 1, count);
}

LayoutSizes GridLayoutGroup::Measure() const {
  int count = static_cast<int>(LaidOutChildren().size());
  RectTransform* me = self();
  float width = me ? me->rect().width : 0;
  // A flexible grid prefers a roughly square shape, 4 columns for 10 children, without regard to
  // its present width.
  int columns = constraint == Constraint::kFlexible
                    ? std::max(1, static_cast<int>(std::ceil(std::sqrt(std::max(count, 1)))))
                    : Columns(count, width);
  // The height instead follows the columns that fit the present width, so a flexible grid's height
  // is right only once its width is set.
  int laidColumns = Columns(count, width);
  int rows = count == 0 ? 0 : (count + laidColumns - 1) / laidColumns;
  LayoutSizes sizes;
  // The zero case keeps an empty grid from counting a negative gap.
  auto span = [](int n, float cell, float gap) { return n <= 0 ? 0 : n * cell + (n - 1) * gap; };
  sizes.preferred.x = padding.horizontal() + span(columns, cellSize.x, spacing.x);
  // A flexible grid can shrink to a single column; a fixed one cannot go below its count.
  sizes.min.x = padding.horizontal() +
                span(constraint == Constraint::kFlexible ? 1 : columns, cellSize.x, spacing.x);
  sizes.min.y = sizes.preferred.y = padding.vertical() + span(rows, cellSize.y, spacing.y);
  return sizes;
}

void GridLayoutGroup::Arrange() {
  RectTransform* me = self();
  if (!me) return;
  std::vector<RectTransform*> children = LaidOutChildren();
  int count = static_cast<int>(children.size());
  if (count == 0) return;
  int columns = Columns(count, me->rect().width);
  int rows = (count + columns - 1) / columns;
  // Three children in five fixed columns take up three, so alignment centres the cells in use and
  // not the empty ones.
  int usedColumns = std::min(columns, count);
  Vec2 used(usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
            rows * cellSize.y + (rows - 1) * spacing.y);
  Vec2 inner = me->rect().size() - Vec2(padding.horizontal(), padding.vertical());
  Vec2 align = AnchorFraction(childAlignment);
  // The vertical fraction is turned over because it counts from the bottom while rows are laid
  // from the top.
  Vec2 start(padding.left + (inner.x - used.x) * align.x,
             padding.top + (inner.y - used.y) * (1 - align.y));
  for (int i = 0; i < count; ++i) {
    // Fills row by row in child order; a short last row starts at the left like the others.
    int column = i % columns, row = i / columns;
    Vec2 topLeft = start + Vec2(column * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y));
    // Children get the cell size whatever they would prefer; a grid does not measure them.
    PlaceChild(*children[i], topLeft, cellSize);
  }
}

}  // namespace tipper
