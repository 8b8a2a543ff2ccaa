/*
 * Takes a snapshot of the screen by walking the object tree of each root canvas, parents before
 * children. A text is listed when it has words, some opacity and a place inside the masks above
 * it; a control is listed when the hit test of UiEvents finds that same object at its centre.
 * ReportScreen drives the walk and Collect recurses, adding to one report that is passed down by
 * reference.
 */
#include "engine/canvas/screen_report.h"
#include "engine/scene/screen.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/object.h"

namespace tipper {

namespace {

// Strict comparisons, so rectangles that only share an edge do not overlap: 0 to 10 and 10 to 20
// do not.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// The screen area masks above `object` leave it, starting from the screen.
Rect ClipOf(const SceneObject& object) {
  Vec2 screen(Screen::size());
  Rect clip{0, 0, screen.x, screen.y};
  // Starts at the parent, so a mask on the object itself does not clip it.
  for (const SceneObject* o = object.parent(); o; o = o->parent()) {
    auto* mask = o->GetComponent<Mask>();
    auto* rectMask = o->GetComponent<RectMask>();
    if (!(mask && mask->enabled()) && !(rectMask && rectMask->enabled())) continue;
    auto* rt = dynamic_cast<RectTransform*>(&o->transform());
    if (!rt) continue;
    Rect r = rt->screenRect();
    float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
    float x1 = std::min(clip.x + clip.width, r.x + r.width);
    float y1 = std::min(clip.y + clip.height, r.y + r.height);
    // Held at 0 so that a mask beside the clip leaves no negative size: a clip from 0 to 100 and a
    // mask from 150 to 200 give width 0, not -50.
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return clip;
}

// The first enabled component that is a Selectable or a handler decides. A Selectable that is not
// interactable therefore answers false even when a click handler comes after it.
bool IsControl(const SceneObject& object) {
  for (Component* c : object.components()) {
    if (!c->enabled()) continue;
    if (auto* s = dynamic_cast<Selectable*>(c)) return s->IsInteractable();
    if (dynamic_cast<PointerDownHandler*>(c) || dynamic_cast<PointerClickHandler*>(c)) return true;
  }
  return false;
}

void Collect(SceneObject& object, ScreenReport& report) {
  // Each early return here ends the walk for the whole subtree, not just for this object.
  if (!object.activeInHierarchy()) return;
  auto* rt = dynamic_cast<RectTransform*>(&object.transform());
  if (!rt || rt->collapsed()) return;
  if (auto* text = object.GetComponent<Text>(); text && text->enabled()) {
    std::string plain = PlainText(text->text());
    Rect clip = ClipOf(object);
    if (!plain.empty() && text->color().a * GroupAlpha(object) > 0 &&
        Overlaps(rt->screenRect(), clip)) {
      report.texts.push_back({object.Path(), std::move(plain), rt->screenRect()});
    }
  }
  // The hit test must return this very object, so a control covered at its centre by another one
  // is left out.
  if (IsControl(object) &&
      ControlAt(rt->screenRect().center().x, rt->screenRect().center().y) == &object) {
    ScreenReport::Control control{object.Path(), "", rt->screenRect(), {}};
    if (Text* label = object.GetComponentInChildren<Text>())
      control.text = PlainText(label->text());
    for (Selectable* s : object.GetComponents<Selectable>()) {
      for (std::string& call : s->WiredCalls()) control.calls.push_back(std::move(call));
    }
    report.controls.push_back(std::move(control));
  }
  for (SceneObject* child : object.children()) Collect(*child, report);
}

}  // namespace

ScreenReport ReportScreen() {
  ScreenReport report;
  for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
    // Refreshed first, before the walk reads any rectangle of this canvas.
    canvas->Refresh();
    Collect(canvas->object(), report);
  }
  return report;
}

SceneObject* ControlAt(float x, float y) { return UiEvents::Get().ControlAt(Vec2(x, y)); }

}  // namespace tipper
