/*
 * Turns the fingers, keys and typed text fed for a frame into handler calls on canvas objects.
 * Process runs the fingers first, then keys, which borrow the same Finger records under ids from
 * kKeyFingerBase, then typing into the focused field. Raycast finds the object under a point, and
 * Press, Move, Release and Hover walk up from it to a handler and call it through Send. fingers_
 * carries presses, drags and hovers from one frame to the next, and Owned reads it to keep two
 * fingers off one control. The points in taps_ last until the next Process.
 */
#include "engine/canvas/pointer_events.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/runtime.h"

namespace tipper {

namespace {

AppStatic<std::shared_ptr<UiEvents>> gEvents;

/// Calls `fn` on every enabled component of kind H on `target`.
template <class H, class Fn>
void Send(SceneObject* target, Fn&& fn) {
  // Handlers may destroy components or the target itself, so the loop walks a copied list of Refs
  // and checks both again before each call. A component disabled by an earlier handler is skipped.
  if (!target) return;
  Ref<SceneObject> alive(target);
  std::vector<Ref<Component>> components(target->components().begin(), target->components().end());
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    if (!alive || !c || !c->enabled()) continue;
    if (H* handler = dynamic_cast<H*>(c)) {
      Runtime::Get().Guard(c, "pointer event", [&] { fn(*handler); });
    }
  }
}

// The sign of the cross product tells which side of an edge the point is on, so either winding
// works. For corners (0,0), (0,10), (10,10), (10,0) the point (5,5) gives -50 at all four edges
// and is inside, while (15,5) gives -150 and then 50 and is outside.
bool InsideQuad(const Vec2* corners, Vec2 p) {
  // Convex: the point is on the same side of all four edges.
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = corners[i], b = corners[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // A point on an edge's line has no side there; the other edges decide, so the border counts as
    // inside.
    if (cross == 0) continue;
    int s = cross > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    if (s != sign) return false;
  }
  // A rectangle with no area (every edge through the point's line) holds nothing.
  return sign != 0;
}

// Searches depth first and returns the topmost object with an enabled raycast target at `p`. A
// hidden, zero-scaled or non-blocking object takes its whole subtree out of the search.
SceneObject* HitNode(SceneObject& object, Vec2 p) {
  if (!object.activeInHierarchy()) return nullptr;
  auto* rt = dynamic_cast<RectTransform*>(&object.transform());
  if (!rt) return nullptr;
  Vec3 scale = rt->localScale();
  if (scale.x == 0 || scale.y == 0 || scale.z == 0) return nullptr;  // scale 0 takes no taps
  if (auto* group = object.GetComponent<CanvasGroup>();
      group && group->enabled() && !group->blocksRaycasts()) {
    return nullptr;
  }
  bool inside = InsideQuad(rt->screenCorners(), p);
  auto* mask = object.GetComponent<Mask>();
  auto* rectMask = object.GetComponent<RectMask>();
  // A mask cuts off its children too. Without one, children that stick out of the parent's
  // rectangle can still be hit, so `inside` is not tested for the object itself until they have
  // been tried.
  if (((mask && mask->enabled()) || (rectMask && rectMask->enabled())) && !inside) return nullptr;
  const std::vector<SceneObject*>& children = object.children();
  // Later children are asked first, and all children before their parent, so the first hit is the
  // one in front.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (SceneObject* hit = HitNode(**it, p)) return hit;
  }
  if (!inside) return nullptr;
  for (Graphic* graphic : object.GetComponents<Graphic>()) {
    if (graphic->enabled() && graphic->raycastTarget()) return &object;
  }
  return nullptr;
}

// A press handler further up wins over a click handler nearer to the hit; click handlers count
// only when no object up the chain takes presses.
SceneObject* PressTargetOf(SceneObject* hit) {
  SceneObject* target = FindHandler<PointerDownHandler>(hit);
  return target ? target : FindHandler<PointerClickHandler>(hit);
}

}  // namespace

UiEvents& UiEvents::Get() {
  std::shared_ptr<UiEvents>& events = gEvents.get();
  if (!events) events = std::make_shared<UiEvents>();
  return *events;
}

SceneObject* UiEvents::Raycast(Vec2 screen) const {
  // Walks the canvases from the last drawn to the first. Each is refreshed before its test, since
  // the test reads the screen corners of the last layout.
  std::vector<Canvas*> canvases = Canvas::RootsInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    (*it)->Refresh();
    if (SceneObject* hit = HitNode((*it)->object(), screen)) return hit;
  }
  return nullptr;
}

SceneObject* UiEvents::ControlAt(Vec2 screen) const { return PressTargetOf(Raycast(screen)); }

bool UiEvents::Owned(const SceneObject* target, const Finger* except) const {
  if (!target) return false;
  for (const auto& [id, f] : fingers_) {
    // A drag target counts as owned only once the drag has begun, so a scroll view with a finger
    // resting on it can still be pressed by another.
    if (&f == except || !f.down) continue;
    if (f.pressed.get() == target || (f.data.dragging && f.dragTarget.get() == target)) return true;
  }
  return false;
}

bool UiEvents::IsHeld(const SceneObject& control) const { return Owned(&control, nullptr); }

void UiEvents::Hover(Finger& f, SceneObject* hit) {
  SceneObject* target = FindHandler<PointerEnterHandler>(hit);
  if (!target) target = FindHandler<PointerExitHandler>(hit);
  // Exit and enter are sent only when the target changes, exit first.
  if (target == f.hovered.get()) return;
  Send<PointerExitHandler>(f.hovered.get(), [&](auto& h) { h.OnPointerExit(f.data); });
  f.hovered = target;
  Send<PointerEnterHandler>(target, [&](auto& h) { h.OnPointerEnter(f.data); });
}

void UiEvents::Press(Finger& f, SceneObject* hit) {
  f.down = true;
  f.data.pressPosition = f.data.position;
  f.data.delta = Vec2(0);
  f.data.dragging = false;
  f.data.eligibleForClick = true;
  Hover(f, hit);
  SceneObject* target = PressTargetOf(hit);
  if (Owned(target, &f)) target = nullptr;  // another finger holds it
  f.pressed = target;
  Send<PointerDownHandler>(target, [&](auto& h) { h.OnPointerDown(f.data); });
  // Looked up apart from the press target: a press on a button inside a scroll view goes to the
  // button, while the drag goes to the view.
  SceneObject* drag = FindHandler<DragHandler>(hit);
  if (Owned(drag, &f)) drag = nullptr;
  f.dragTarget = drag;
  Send<InitializePotentialDragHandler>(drag, [&](auto& h) { h.OnInitializePotentialDrag(f.data); });
}

void UiEvents::Move(Finger& f, Vec2 position) {
  f.data.delta = position - f.data.position;
  f.data.position = position;
  if (!f.down) return;
  SceneObject* drag = f.dragTarget.get();
  // Distance is taken from the press point, not the last frame: pressed at (100,100) and now at
  // (106,108), the finger has gone 10 pixels and the drag starts.
  if (drag && !f.data.dragging && glm::length(position - f.data.pressPosition) >= kDragThreshold) {
    f.data.dragging = true;
    Send<BeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(f.data); });
    if (f.pressed.get() != drag) {
      // The drag takes over: the pressed control lets go without a click.
      f.data.eligibleForClick = false;
      Send<PointerUpHandler>(f.pressed.get(), [&](auto& h) { h.OnPointerUp(f.data); });
      f.pressed = nullptr;
    }
  }
  // The frame that starts a drag also sends its movement. The target is read again because
  // OnBeginDrag may have destroyed it.
  if (f.data.dragging && f.data.delta != Vec2(0)) {
    Send<DragHandler>(f.dragTarget.get(), [&](auto& h) { h.OnDrag(f.data); });
  }
}

void UiEvents::Release(Finger& f, SceneObject* hit) {
  // Cleared before the handlers run, so IsHeld no longer counts this finger inside them.
  f.down = false;
  if (f.data.finger < kKeyFingerBase) taps_.emplace_back(f.data.pressPosition, f.data.position);
  SceneObject* pressed = f.pressed.get();
  Send<PointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(f.data); });
  // A click needs the lift to resolve to the same object as the press; sliding off the control
  // gives an up without a click.
  if (pressed && f.data.eligibleForClick && FindHandler<PointerClickHandler>(hit) == pressed) {
    Send<PointerClickHandler>(pressed, [&](auto& h) { h.OnPointerClick(f.data); });
  }
  if (f.data.dragging) {
    Send<EndDragHandler>(f.dragTarget.get(), [&](auto& h) { h.OnEndDrag(f.data); });
  }
  f.pressed = nullptr;
  f.dragTarget = nullptr;
  f.data.dragging = false;
}

bool UiEvents::TappedIn(const Rect& screen) const {
  for (const auto& [press, lift] : taps_) {
    if (screen.Contains(press) && screen.Contains(lift)) return true;
  }
  return false;
}

void UiEvents::Process() {
  taps_.clear();
  for (auto& [id, f] : fingers_) f.seen = false;
  for (const FingerState& state : input_.fingers) {
    Finger& f = fingers_[state.id];
    f.seen = true;
    f.data.finger = state.id;
    if (state.down && !f.down) {
      f.data.position = state.position;
      Press(f, Raycast(state.position));
    } else {
      // Moving comes before lifting, so a drag gets its last delta before OnEndDrag.
      Move(f, state.position);
      if (!state.down && f.down) Release(f, Raycast(state.position));
      // While down, the hovered object is passed back in, so sliding over other controls does not
      // enter them. After a lift the point is tested afresh.
      Hover(f, f.down ? f.hovered.get() : Raycast(state.position));
    }
  }
  // A finger gone from the input has lifted where it last was.
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    Finger& f = it->second;
    // Key fingers are not in the input list and would look gone here; ProcessKeys ends and erases
    // them.
    if (f.seen || it->first >= kKeyFingerBase) {
      ++it;
      continue;
    }
    if (f.down) Release(f, Raycast(f.data.position));
    Hover(f, nullptr);
    it = fingers_.erase(it);
  }
  ProcessKeys();
  ProcessTyping();
}

void UiEvents::ProcessKeys() {
  std::vector<Ref<KeyPress>> keys;
  // Copied into Refs first, because a handler run below may destroy a KeyPress.
  for (KeyPress* key : KeyPress::All()) keys.emplace_back(key);
  for (size_t i = 0; i < keys.size(); ++i) {
    KeyPress* key = keys[i].get();
    if (!key) continue;
    // Slot 3 becomes finger 1003, clear of touch ids as long as those stay below 1000.
    int id = kKeyFingerBase + key->fingerSlot();
    Finger& f = fingers_[id];
    f.data.finger = id;
    bool held = key->isActiveAndEnabled() && key->Held(input_.keysHeld);
    SceneObject& control = key->object();
    if (held && !f.down) {
      // A key presses only what a finger could reach: not a covered control.
      if (Canvas* canvas = RootCanvasOf(control)) canvas->Refresh();
      Vec2 center = static_cast<RectTransform&>(control.transform()).screenRect().center();
      SceneObject* top = Raycast(center);
      // Skipping leaves the finger up, so a key still held tries again next frame and presses once
      // the control is uncovered or free.
      if (!top || !(top == &control || top->IsChildOf(control))) continue;
      if (Owned(PressTargetOf(top), &f)) continue;
      f.data.position = center;
      Press(f, top);
    } else if (!held && f.down) {
      // The pressed object stands in for the hit, so a key's lift counts as over its control
      // wherever that has moved.
      Release(f, f.pressed.get());
    }
  }
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    bool gone = it->first >= kKeyFingerBase && !it->second.down;
    it = gone ? fingers_.erase(it) : std::next(it);
  }
}

void UiEvents::SetFocus(InputField* field) {
  InputField* old = focus();
  if (old == field) return;
  // Set before EndEdit, so code run from there already sees the new focus.
  focus_ = field;
  if (old) old->EndEdit();
}

// The cast relies on SetFocus being the one place that stores a component here, and it takes an
// InputField.
InputField* UiEvents::focus() const { return static_cast<InputField*>(focus_.get()); }

void UiEvents::ProcessTyping() {
  InputField* field = focus();
  if (!field) return;
  if (!field->isActiveAndEnabled()) {
    focus_ = nullptr;
    return;
  }
  if (!input_.typed.empty() || input_.erased > 0) field->Insert(input_.typed, input_.erased);
  // Comes after Insert, so text typed in the same frame as Return still gets in before the edit
  // ends.
  if (input_.submitted) SetFocus(nullptr);
}

}  // namespace tipper
