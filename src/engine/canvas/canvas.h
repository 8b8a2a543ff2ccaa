#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/core/component.h"
#include "engine/render/ui_draw.h"

namespace tipper {

class Graphic;

/// A screen-space overlay: the rectangle of its object covers the screen and
/// everything below it draws over the 3D picture, sibling order being draw
/// order. A canvas below another is laid out and drawn as part of it; a panel
/// made as a root with a scaler is a canvas of its own.
class Canvas : public Component {
 public:
  static void Describe(Type<Canvas>& type);
  Canvas();
  ~Canvas() override;

  /// Higher draws later, over lower; equal orders draw in creation order.
  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order);

  /// Canvas units to screen pixels (the scaler's factor, else 1).
  float scaleFactor() const { return scaleFactor_; }
  bool isRoot() const;
  /// Whether this canvas and its tree are drawn and take taps now.
  bool live() const;

  /// Lays the tree out when anything in it changed since the last time, then
  /// rebuilds the draw list. Returns whether it did any work.
  bool Refresh();
  /// Forces the next Refresh to lay out.
  void SetDirty() { dirty_ = true; }
  const UiDrawList& drawList() const { return drawList_; }
  /// Layout passes run so far: tests read it.
  int layoutPasses() const { return layoutPasses_; }

  /// Canvas units around this canvas's object to screen pixels, top left origin.
  Mat4 CanvasToScreen() const;

  /// Every live root canvas, in draw order.
  static std::vector<Canvas*> RootsInDrawOrder();

  /// Brings a rectangle, when made and when added while authoring.
  void OnCreate() override;
  void OnReset() override { OnCreate(); }
  void OnEnable() override { SetDirty(); }

 private:
  void Layout();
  void Draw();

  int sortOrder_ = 0;
  float scaleFactor_ = 1;
  bool dirty_ = true;
  uint64_t seenRevision_ = 0;
  IVec2 seenScreen_{0};
  int layoutPasses_ = 0;
  uint64_t sequence_ = 0;
  UiDrawList drawList_;
};

/// Sizes its canvas for the screen: canvas units are pixels at the reference
/// size, and the factor follows the width, the height or a blend of them.
class CanvasScaler : public Component {
 public:
  static void Describe(Type<CanvasScaler>& type);
  enum class ScaleMode {
    kConstantPixelSize,
    kScaleWithScreenSize,
    /// The whole reference size fits on the screen, at the largest factor
    /// that lets it: a wider or taller screen adds room instead of cutting.
    kFitReference,
  };

  /// The factor for a screen of this size.
  float FactorFor(Vec2 screen) const;

  ScaleMode uiScaleMode = ScaleMode::kScaleWithScreenSize;
  Vec2 referenceResolution{1280, 720};
  /// 0 follows the width, 1 the height; between, a blend of the two in log space.
  float matchWidthOrHeight = 0.5f;
  /// For constant pixel size.
  float scaleFactor = 1;

  void OnCreate() override;
};

/// Covers its subtree: alpha multiplies every graphic below it, a group that
/// is not interactable makes the controls below inert (they still block taps),
/// and one that does not block raycasts lets taps through its whole subtree.
class CanvasGroup : public Component {
 public:
  static void Describe(Type<CanvasGroup>& type);

  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value);
  /// A group that ignores its parents' groups.
  bool ignoreParentGroups = false;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

/// Layout passes over all canvases so far. A text measured in a pass at a width
/// that turns out different asks for a second pass (wrapped text asks for a
/// height that depends on its width).
int CurrentLayoutPass();
void RequestSecondLayoutPass();

/// Lays out now the canvas that holds `object`, if anything in it changed: for
/// code that reads rectangles right after changing them.
void LayoutNow(const SceneObject& object);

/// Whether `object` lies under groups that let it take input: every enabled
/// group up to the first that ignores its parents is interactable.
bool GroupsAllowInteraction(const SceneObject& object);
/// The product of the enabled groups' alphas above and on `object`.
float GroupAlpha(const SceneObject& object);
/// The root canvas at or above `object`.
Canvas* RootCanvasOf(const SceneObject& object);

}  // namespace tipper
