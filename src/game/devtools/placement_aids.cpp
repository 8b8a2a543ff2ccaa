/*
 * Arranges scene objects for makers: laying children on a grid, snapping transforms to units,
 * moving a parent under children that stay put, writing a colour as text, and keeping and fitting
 * in named templates. Each Describe registers its component's fields, and its operations where it
 * has some, under string names. The grid is the one part that also runs per frame, comparing its
 * settings with the copies stored by the last layout.
 */
#include "game/devtools/placement_aids.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/canvas/rect_transform.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/foundation/util/extensity_method.h"

namespace tipper {

void GridSetPosition::Describe(Type<GridSetPosition>& type) {
  type.Field("targetRoot", &GridSetPosition::targetRoot)
      .Field("startPosition", &GridSetPosition::startPosition)
      .Field("offset", &GridSetPosition::offset)
      .Field("columnCount", &GridSetPosition::columnCount)
      .Field("rowCount", &GridSetPosition::rowCount)
      .Field("executeInEditModeFlag", &GridSetPosition::executeInEditModeFlag)
      .Operation("Layout", &GridSetPosition::Layout);
}

Vec3 GridSetPosition::PositionOf(int i) const {
  // Both counts are settings a maker types: at least one each, so nothing divides by zero.
  int c = std::max(1, columnCount);
  int r = std::max(1, rowCount);
  // Column runs fastest, then row, then layer. With 5 columns and 5 rows, child 32 gets column 2,
  // layer 32 / 25 = 1 and row 7 / 5 = 1; an offset of (10, 4, 10) from a zero start puts it at
  // (20, 4, 10).
  const int column = i % c, layer = i / (r * c), row = (i % (r * c)) / c;
  return {offset.x * static_cast<float>(column) + startPosition.x,
          offset.y * static_cast<float>(layer) + startPosition.y,
          offset.z * static_cast<float>(row) + startPosition.z};
}

void GridSetPosition::Layout() {
  if (!targetRoot) {
    Log::Error("{}: no root to lay out", Path());
    return;
  }
  // The layout still goes ahead after this message, because PositionOf raises both counts to one.
  if (columnCount < 1 || rowCount < 1) {
    Log::Error("{}: {} columns and {} rows are taken as at least one each", Path(), columnCount,
               rowCount);
  }
  // These copies are what OnFrame compares against. The counts are stored as typed, not as raised
  // to one, so a count of 0 doesn't look like a new change on every frame.
  oldStartPosition = startPosition;
  oldOffset = offset;
  oldcolumnCount = columnCount;
  oldRowCount = rowCount;
  const std::vector<SceneObject*>& children = targetRoot->object().children();
  oldChildCount = static_cast<int>(children.size());
  for (size_t i = 0; i < children.size(); ++i) {
    children[i]->transform().SetLocalPosition(PositionOf(static_cast<int>(i)));
  }
}

void GridSetPosition::OnFrame() {
  // A missing root returns quietly here, so Layout's error isn't logged every frame.
  if (!executeInEditModeFlag || !targetRoot) return;
  // Only settings and the number of children are watched: a child moved by hand or reordered stays
  // as it is until the next layout. The old column count starts at 0 and the default is 5, so with
  // default settings the first check lays the grid out.
  bool changed = startPosition != oldStartPosition || offset != oldOffset ||
                 columnCount != oldcolumnCount || rowCount != oldRowCount ||
                 static_cast<int>(targetRoot->object().childCount()) != oldChildCount;
  if (changed) Layout();
}

void SnapTransformValue::Describe(Type<SnapTransformValue>& type) {
  type.Field("localPositionSnapUnit", &SnapTransformValue::localPositionSnapUnit)
      .Field("localRotationSnapUnit", &SnapTransformValue::localRotationSnapUnit)
      .Field("localScaleSnapUnit", &SnapTransformValue::localScaleSnapUnit)
      .Operation("SnapValue", &SnapTransformValue::SnapValue);
}

float SnapTransformValue::Snap(float v, float u) {
  // Written as a negated test so that a NaN unit also leaves the value alone.
  if (!(u > 0)) return v;
  // Truncation gives the multiple on the zero side, and the two tests step one unit outward when
  // the remainder exceeds half. With unit 1, 2.7 goes 2 then 3, -2.7 goes -2 then -3, and 2.5
  // stays at 2.
  float a = u * std::trunc(v / u);
  if (v - a > u / 2) a += u;
  if (v - a < -u / 2) a -= u;
  return a;
}

void SnapTransformValue::SnapValue() {
  auto snap = [](Vec3 v, Vec3 u) { return Vec3(Snap(v.x, u.x), Snap(v.y, u.y), Snap(v.z, u.z)); };
  Transform& t = transform();
  t.SetLocalPosition(snap(t.localPosition(), localPositionSnapUnit));
  t.SetLocalEulerAngles(snap(t.localEulerAngles(), localRotationSnapUnit));
  t.SetLocalScale(snap(t.localScale(), localScaleSnapUnit));
}

void AnchorLocalPosition::Describe(Type<AnchorLocalPosition>& type) {
  type.Field("anchorValue", &AnchorLocalPosition::anchorValue)
      .Field("targetPosition", &AnchorLocalPosition::targetPosition)
      .Operation("SetToAnchorPositionWithoutChangeChildren",
                 &AnchorLocalPosition::SetToAnchorPositionWithoutChangeChildren)
      .Operation("SetToTargetPositionWithoutChangeChildren",
                 &AnchorLocalPosition::SetToTargetPositionWithoutChangeChildren);
}

// Starts the target at the current place, so applying it straight after a reset moves nothing.
void AnchorLocalPosition::OnReset() { targetPosition = transform().localPosition(); }

void AnchorLocalPosition::SetToAnchorPositionWithoutChangeChildren() {
  // Scales the current local position per axis and overwrites targetPosition. Repeated runs
  // compound: with an anchor value of 0.5, x goes 10, 5, 2.5.
  targetPosition = transform().localPosition() * anchorValue;
  SetToTargetPositionWithoutChangeChildren();
}

void AnchorLocalPosition::SetToTargetPositionWithoutChangeChildren() {
  // The shift is measured in world space, since the children are corrected by world position. If
  // the parent goes from x 2 to 5, a child at 7 is carried to 10 and then set back to 7.
  Vec3 before = transform().position();
  transform().SetLocalPosition(targetPosition);
  Vec3 moved = transform().position() - before;
  // Direct children are enough; deeper descendants follow them.
  for (SceneObject* child : object().children()) {
    Transform& t = child->transform();
    t.SetPosition(t.position() - moved);
  }
}

void GetColorData::Describe(Type<GetColorData>& type) {
  type.Field("nowColor", &GetColorData::nowColor)
      .Field("colordata", &GetColorData::colordata)
      .Operation("GetColor", &GetColorData::GetColor);
}

void GetColorData::GetColor() {
  // The cast truncates, so 0.5 gives 127, and values above 1 aren't clamped. The alpha of nowColor
  // isn't read; the text ends in 255 regardless.
  auto byte = [](float v) { return static_cast<int>(v * 255); };
  colordata = fmt::format("{},{},{},255", byte(nowColor.r), byte(nowColor.g), byte(nowColor.b));
}

void SceneObjectTemplateList::Describe(Type<SceneObjectTemplateList>& type) {
  type.Field("templates", &SceneObjectTemplateList::templates)
      .Operation("SortTemplateList", &SceneObjectTemplateList::SortTemplateList);
}

void SceneObjectTemplateList::SortTemplateList() {
  // Empty entries must go first, because the loop below dereferences every element.
  ExtensityMethod::ClearNullItem(templates);
  ExtensityMethod::SortByName(templates, false);
  // Sorting puts equal names side by side, so comparing neighbours finds them all; a name used
  // three times logs two errors.
  for (size_t i = 1; i < templates.size(); ++i) {
    if (templates[i - 1]->name() == templates[i]->name()) {
      Log::Error("{}Error name Conflict with element index {} and {}", object().name(), i - 1, i);
    }
  }
}

SceneObject* SceneObjectTemplateList::GetTemplate(const std::string& name) const {
  // Searches from the back, so the last of several equal names wins. It doesn't rely on sorting,
  // and it skips entries that are empty.
  for (size_t i = templates.size(); i-- > 0;) {
    if (templates[i] && templates[i]->name() == name) return templates[i].get();
  }
  return nullptr;
}

void SceneObjectTemplateReplace::Describe(Type<SceneObjectTemplateReplace>& type) {
  type.Field("targetTemplate", &SceneObjectTemplateReplace::targetTemplate)
      .Field("templateList", &SceneObjectTemplateReplace::templateList)
      .Field("useTemplateName", &SceneObjectTemplateReplace::useTemplateName)
      .Field("ignoreLocalScale", &SceneObjectTemplateReplace::ignoreLocalScale);
}

void SceneObjectTemplateReplace::CopyTransformInfo(Transform& source, Transform& target,
                                                   bool useTemplateName, bool ignoreLocalScale) {
  if (!useTemplateName) target.object().SetName(source.object().name());
  // Read before the target is reparented, so ignoreLocalScale puts back the scale the target came
  // with.
  Vec3 ownScale = target.localScale();
  Transform* parent = source.parent();
  target.object().SetParent(parent ? &parent->object() : nullptr, false);
  // Comes after the parent is set, because the index is a place among that parent's children.
  target.object().SetSiblingIndex(source.object().siblingIndex());
  auto* from = dynamic_cast<RectTransform*>(&source);
  auto* to = dynamic_cast<RectTransform*>(&target);
  // Rectangle settings are copied only when both sides have them; a mixed pair gets the plain
  // local position. Local position is written last here, so none of the other rectangle setters
  // can shift it afterwards.
  if (from && to) {
    to->SetPivot(from->pivot());
    to->SetAnchorMin(from->anchorMin());
    to->SetAnchorMax(from->anchorMax());
    to->SetOffsetMin(from->offsetMin());
    to->SetOffsetMax(from->offsetMax());
    to->SetSizeDelta(from->sizeDelta());
    to->SetLocalPosition(from->localPosition());
  } else {
    target.SetLocalPosition(source.localPosition());
  }
  target.SetLocalRotation(source.localRotation());
  target.SetLocalScale(ignoreLocalScale ? ownScale : source.localScale());
}

}  // namespace tipper
