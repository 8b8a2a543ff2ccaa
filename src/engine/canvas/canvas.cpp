/*
 * Keeps UI canvases laid out and turned into draw lists. Refresh compares the screen size, the
 * tree revision and a dirty flag with what it saw last, and on a difference fixes the scale
 * factor, runs Layout once or twice, then Draw. Layout sizes the root to the screen and walks down
 * through LayoutNode; Draw walks the same tree through DrawNode, carrying alpha and clip from
 * parent to child. Canvases find each other through a shared registry, and the pass counter and
 * second-pass flag are shared by all of them. The free functions at the end walk the other way,
 * from an object up through its parents.
 */
#include "engine/canvas/canvas.h"
#include "engine/scene/screen.h"

#include <cmath>

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace tipper {

namespace {

// Goes up with every Layout call, so the two passes of one Refresh have different numbers.
int gLayoutPass = 0;
bool gSecondPassWanted = false;
uint64_t gCanvasSequence = 0;

constexpr EnumName<CanvasScaler::ScaleMode> kScaleModeNames[] = {
    {"ConstantPixelSize", CanvasScaler::ScaleMode::kConstantPixelSize},
    {"ScaleWithScreenSize", CanvasScaler::ScaleMode::kScaleWithScreenSize},
    {"FitReference", CanvasScaler::ScaleMode::kFitReference}};

/// Live canvases, kept by their constructors and destructors.
std::vector<Canvas*>& Registry() {
  // Holds plain pointers and owns none of them; the destructor has to take its canvas out or the
  // list would dangle.
  static std::vector<Canvas*> canvases;
  return canvases;
}

// Clips are x, y, width, height, and a negative width means no clip yet. {0, 0, 100, 100} cut by
// {60, -10, 80, 50} gives {60, 0, 40, 40}. Rectangles that don't meet give a size clamped to zero:
// a negative width would read as no clip and show everything.
Vec4 Intersect(Vec4 clip, const Rect& r) {
  if (clip.z < 0) return {r.x, r.y, r.width, r.height};
  float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
  float x1 = std::min(clip.x + clip.z, r.x + r.width),
        y1 = std::min(clip.y + clip.w, r.y + r.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Collapsed(const Transform& t) {
  Vec3 s = t.localScale();
  return s.x == 0 || s.y == 0 || s.z == 0;
}

/// Lays one element out, then its children.
void LayoutNode(SceneObject& object, const Rect& parentRect, float pixelsPerUnit,
                const Mat4& canvasToScreen, bool isRoot) {
  // A child with a plain transform ends the walk here, so nothing below it is laid out either;
  // DrawNode stops at the same place.
  auto* rt = dynamic_cast<RectTransform*>(&object.transform());
  if (!rt) return;
  // The fitter sets the size before Place and before the group arranges its children, since both
  // work from that size.
  if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
    LayoutSizes sizes = MeasureElement(object);
    ContentSizeFitter::FitMode modes[2] = {fitter->horizontalFit, fitter->verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
      if (modes[axis] == ContentSizeFitter::FitMode::kUnconstrained) continue;
      rt->SetSizeWithCurrentAnchors(axis, modes[axis] == ContentSizeFitter::FitMode::kMinSize
                                              ? sizes.min[axis]
                                              : sizes.preferred[axis]);
    }
  }
  // The root was already placed by Layout against the screen rectangle.
  if (!isRoot) rt->Place(parentRect);
  if (auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange();
  // Graphics rebuild once this element's own rectangle is settled.
  for (Graphic* graphic : object.GetComponents<Graphic>()) graphic->Rebuild(pixelsPerUnit);

  Mat4 toScreen = canvasToScreen * rt->localToWorld();
  Rect r = rt->rect();
  Vec2 corners[4];
  // Order is min, min x with max y, max, max x with min y. Canvas y points up and screen y down,
  // so for an unrotated element that is bottom left, top left, top right, bottom right on screen.
  const Vec2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) corners[i] = Vec2(toScreen * Vec4(local[i], 0, 1));
  rt->SetScreenCorners(corners);

  for (SceneObject* child : object.children()) {
    if (child->activeInHierarchy()) LayoutNode(*child, r, pixelsPerUnit, canvasToScreen, false);
  }
}

void DrawNode(SceneObject& object, UiPainter& painter, const Mat4& canvasToScreen, float alpha,
              Vec4 clip) {
  if (!object.activeInHierarchy()) return;
  auto* rt = dynamic_cast<RectTransform*>(&object.transform());
  if (!rt || Collapsed(*rt)) return;
  if (auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
    // A group that ignores its parents starts afresh from its own alpha: 0.5 under a parent at 0.2
    // draws at 0.5, not 0.1.
    alpha = group->ignoreParentGroups ? group->alpha() : alpha * group->alpha();
  }
  auto* mask = object.GetComponent<Mask>();
  bool masks = (mask && mask->enabled());
  auto* rectMask = object.GetComponent<RectMask>();
  masks = masks || (rectMask && rectMask->enabled());
  // A hidden mask graphic or zero alpha skips only this object's own graphics. The children are
  // still visited, because the mask must clip them and a group below may ignore the zero alpha.
  if (alpha > 0 && !(mask && mask->enabled() && !mask->showMaskGraphic)) {
    Mat4 toScreen = canvasToScreen * rt->localToWorld();
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
      if (!graphic->enabled()) continue;
      painter.Begin(toScreen, alpha, clip);
      graphic->Paint(painter);
    }
  }
  // Narrowed after the object's own graphics are painted, so a mask clips its children but not
  // itself.
  if (masks) clip = Intersect(clip, rt->screenRect());
  for (SceneObject* child : object.children())
    DrawNode(*child, painter, canvasToScreen, alpha, clip);
}

}  // namespace

std::span<const EnumName<CanvasScaler::ScaleMode>> EnumNames(CanvasScaler::ScaleMode) {
  return kScaleModeNames;
}

int CurrentLayoutPass() { return gLayoutPass; }
void RequestSecondLayoutPass() { gSecondPassWanted = true; }

// ---- Canvas ----

void Canvas::Describe(Type<Canvas>& type) {
  type.Property("sortOrder", &Canvas::sortOrder, &Canvas::SetSortOrder);
}

Canvas::Canvas() : sequence_(++gCanvasSequence) { Registry().push_back(this); }

Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::OnCreate() {
  // A canvas is a rectangle: one replaces the plain transform.
  if (!dynamic_cast<RectTransform*>(&transform())) object().AddComponent<RectTransform>();
}

void Canvas::SetSortOrder(int order) {
  sortOrder_ = order;
  SetDirty();
}

// Disabled canvases above don't count, so a canvas below one is a root itself.
bool Canvas::isRoot() const {
  for (SceneObject* o = object().parent(); o; o = o->parent()) {
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
  }
  return true;
}

// The RectTransform check is what lets Layout cast the transform without testing it, so Refresh
// should only be called on a live canvas.
bool Canvas::live() const {
  return enabled() && object().activeInHierarchy() && !object().isPrototype() &&
         !transform().collapsed() && dynamic_cast<RectTransform*>(&transform()) != nullptr;
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Registry()) {
    // A canvas is registered from construction, before it need belong to an object, so attached()
    // is asked before the checks that go through object().
    if (c->attached() && c->live() && c->isRoot()) roots.push_back(c);
  }
  // Sequence numbers are unique, so equal sort orders still give one fixed order although
  // std::sort is not stable.
  std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder_ != b->sortOrder_ ? a->sortOrder_ < b->sortOrder_
                                          : a->sequence_ < b->sequence_;
  });
  return roots;
}

bool Canvas::Refresh() {
  IVec2 screen = Screen::size();
  if (!dirty_ && screen == seenScreen_ && object().treeRevision() == seenRevision_) return false;
  auto* scaler = GetComponent<CanvasScaler>();
  // Set before Layout, which divides the screen size by it, and before CanvasToScreen, which
  // multiplies by it.
  scaleFactor_ = scaler && scaler->enabled() ? scaler->FactorFor(Vec2(screen)) : 1;
  gSecondPassWanted = false;
  Layout();
  // At most one extra pass: a request raised during the second is not followed, so layout can't
  // loop.
  if (gSecondPassWanted) Layout();
  ++layoutPasses_;
  Draw();
  seenScreen_ = screen;
  // Read after layout and drawing, so changes those make to the tree themselves don't cause
  // another refresh next time.
  seenRevision_ = object().treeRevision();
  dirty_ = false;
  return true;
}

void Canvas::Layout() {
  ++gLayoutPass;
  auto& rt = static_cast<RectTransform&>(transform());
  Vec2 screen(Screen::size());
  // A 1920x1080 screen at factor 1.5 gives a 1280x720 root running from (-640, -360) to (640,
  // 360). Anchors, pivot and offsets set on the root elsewhere are overwritten on each pass.
  Vec2 size = screen / scaleFactor_;
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 1});
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta({0, 0});
  rt.SetAnchoredPosition({0, 0});
  rt.Place(Rect{-size.x / 2, -size.y / 2, size.x, size.y});
  LayoutNode(object(), rt.rect(), scaleFactor_, CanvasToScreen(), true);
}

// With 1920x1080 at factor 1.5, (0, 0) maps to (960, 540) and the top right corner (640, 360) to
// (1920, 0). The root's own world transform is taken out first, so where the canvas object stands
// in the world doesn't matter.
Mat4 Canvas::CanvasToScreen() const {
  // Canvas units around the root's pivot to pixels from the top left.
  Vec2 screen(Screen::size());
  Mat4 m(1);
  m[0][0] = scaleFactor_;
  m[1][1] = -scaleFactor_;
  m[3] = Vec4(screen.x / 2, screen.y / 2, 0, 1);
  return m * transform().worldToLocal();
}

void Canvas::Draw() {
  drawList_.Clear();
  UiPainter painter(drawList_);
  // The negative width starts the walk with no clip.
  DrawNode(object(), painter, CanvasToScreen(), 1, Vec4(0, 0, -1, -1));
}

// ---- CanvasScaler ----

void CanvasScaler::Describe(Type<CanvasScaler>& type) {
  type.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

void CanvasScaler::OnCreate() {
  if (!GetComponent<Canvas>()) object().AddComponent<Canvas>();
}

float CanvasScaler::FactorFor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::kConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  if (uiScaleMode == ScaleMode::kFitReference) {
    if (screen.x <= 0 || screen.y <= 0) return 1;
    // The smaller ratio wins: 2560x720 against 1280x720 gives min(2, 1) = 1, leaving extra room at
    // the sides.
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  }
  // Blending logarithms makes doubling and halving cancel out. For 2560x720 against 1280x720 at
  // match 0.5, log2 gives 1 and 0, the blend 0.5, and the factor about 1.41.
  float byWidth = std::log2(screen.x / referenceResolution.x);
  float byHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(Maths::Lerp(byWidth, byHeight, matchWidthOrHeight));
}

// ---- CanvasGroup ----

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
  type.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
      .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
      .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) {
  // Clamped before the comparison, so setting 1.5 on a group already at 1 counts as no change.
  alpha = Maths::Clamp01(alpha);
  if (alpha == alpha_) return;
  alpha_ = alpha;
  object().MarkChanged();
}

void CanvasGroup::SetInteractable(bool value) {
  interactable_ = value;
  object().MarkChanged();
}

// Doesn't mark the object changed, as neither layout nor drawing here reads the value.
void CanvasGroup::SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

bool GroupsAllowInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    auto* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    if (!group->interactable()) return false;
    // Tested after the group's own interactable flag, so a group that ignores its parents still
    // has its own say.
    if (group->ignoreParentGroups) break;
  }
  return true;
}

float GroupAlpha(const SceneObject& object) {
  float alpha = 1;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    auto* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    // Multiplied before the stop: 0.5 below an ignoring group at 0.8 gives 0.4, whatever lies
    // above.
    alpha *= group->alpha();
    if (group->ignoreParentGroups) break;
  }
  return alpha;
}

// Does nothing for an object without an enabled canvas above it, or when that canvas is not live.
void LayoutNow(const SceneObject& object) {
  if (Canvas* canvas = RootCanvasOf(object); canvas && canvas->live()) canvas->Refresh();
}

Canvas* RootCanvasOf(const SceneObject& object) {
  Canvas* found = nullptr;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    // Keeps overwriting on the way up, so the topmost enabled canvas is left; null when there is
    // none.
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) found = c;
  }
  return found;
}

}  // namespace tipper
