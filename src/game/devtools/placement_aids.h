#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/core/transform.h"

namespace tipper {

/// Lays the children of a root out on a grid: rows of `columnCount` along x,
/// `rowCount` rows along z, then further layers along y. `Layout` runs it from
/// the workbench; with `executeInEditModeFlag` it follows changes each frame.
class GridSetPosition : public Component {
 public:
  static void Describe(Type<GridSetPosition>& type);
  void Layout();
  /// Where child i goes, in the root's space.
  Vec3 PositionOf(int index) const;

  Ref<Transform> targetRoot;
  Vec3 startPosition{0};
  Vec3 oldStartPosition{0};
  Vec3 offset{10, 0, 10};
  Vec3 oldOffset{0};
  int columnCount = 5;
  int oldcolumnCount = 0;
  int rowCount = 5;
  int oldRowCount = 5;
  bool executeInEditModeFlag = false;
  int oldChildCount = 0;

 private:
  void OnFrame() override;
};

/// Snaps its object's local position, rotation and scale to units per axis;
/// a unit of 0 or less leaves that axis alone.
class SnapTransformValue : public Component {
 public:
  static void Describe(Type<SnapTransformValue>& type);
  void SnapValue();
  /// The nearest multiple of `unit`, an exact half rounding toward zero.
  static float Snap(float value, float unit);

  Vec3 localPositionSnapUnit{0};
  Vec3 localRotationSnapUnit{0};
  Vec3 localScaleSnapUnit{0};
};

/// Moves a parent to a target local position while its children stay put.
class AnchorLocalPosition : public Component {
 public:
  static void Describe(Type<AnchorLocalPosition>& type);
  void SetToAnchorPositionWithoutChangeChildren();
  void SetToTargetPositionWithoutChangeChildren();
  void OnReset() override;

  Vec3 anchorValue{1, 1, 1};
  Vec3 targetPosition{0};
};

/// A colour as the four bytes a designer types: "255,128,0,255".
class GetColorData : public Component {
 public:
  static void Describe(Type<GetColorData>& type);
  void GetColor();

  Color nowColor = Color::White();
  std::string colordata;
};

/// Templates to replace scene objects with, by name.
class SceneObjectTemplateList : public Component {
 public:
  static void Describe(Type<SceneObjectTemplateList>& type);
  /// Drops destroyed entries, sorts by name, and logs names used twice.
  void SortTemplateList();
  SceneObject* GetTemplate(const std::string& name) const;

  std::vector<Ref<SceneObject>> templates;
};

/// Puts a target where a source is: parent, sibling place, rectangle or
/// position, rotation and (unless told otherwise) scale.
class SceneObjectTemplateReplace : public Component {
 public:
  static void Describe(Type<SceneObjectTemplateReplace>& type);
  static void CopyTransformInfo(Transform& source, Transform& target, bool useTemplateName,
                                bool ignoreLocalScale);

  Ref<SceneObject> targetTemplate;
  Ref<SceneObjectTemplateList> templateList;
  bool useTemplateName = false;
  bool ignoreLocalScale = false;
};

}  // namespace tipper
