#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/core/object.h"

namespace tipper {

/// One finger (or the mouse) as the input module sees it this frame, in
/// screen pixels from the top left.
struct FingerState {
  int id = 0;
  Vec2 position{0};
  bool down = false;
};

/// What the canvas needs of input each frame; the input module fills it.
struct PointerInput {
  /// Fingers touching, and the mouse (whose position counts while it is up).
  std::vector<FingerState> fingers;
  /// Key names held now, as "W" or "Left".
  std::vector<std::string> keysHeld;
  /// Text typed this frame (UTF-8), erasures and whether Return was pressed.
  std::string typed;
  int erased = 0;
  bool submitted = false;
};

/// What a handler hears about a finger.
struct PointerEventData {
  int finger = 0;
  Vec2 position{0};
  Vec2 delta{0};
  Vec2 pressPosition{0};
  bool dragging = false;
  /// Cleared once a drag starts: lifting then is no click.
  bool eligibleForClick = true;
};

// Components take the events they implement. An event goes to the first
// object, from the one hit up through its parents, with a handler for it.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& event) = 0;
};
/// A press that may become a drag: a scroll view stops gliding here.
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};

class InputField;

/// Turns fingers and keys into pointer events on canvas controls. Each finger
/// owns the control it pressed until it lifts: moving off keeps it, and no
/// other finger or key can press it meanwhile.
class UiEvents {
 public:
  /// Pixels a finger moves before a press becomes a drag.
  static constexpr float kDragThreshold = 10;
  /// Key presses act as fingers with ids from here up.
  static constexpr int kKeyFingerBase = 1000;

  static UiEvents& Get();

  /// The input of this frame; the next Process reads it.
  void Feed(PointerInput input) { input_ = std::move(input); }
  const PointerInput& input() const { return input_; }
  /// Sends this frame's events. The engine runs it after input.
  void Process();

  /// The topmost element at a screen point that takes taps, or null.
  SceneObject* Raycast(Vec2 screen) const;
  /// The control a press there would press: the first object with a press or
  /// click handler from the element hit upwards; null when none or blocked.
  SceneObject* ControlAt(Vec2 screen) const;
  /// Whether some finger or key holds `control` now.
  bool IsHeld(const SceneObject& control) const;

  /// Whether a finger went down and up inside `screen` this frame: the
  /// immediate-mode buttons ask.
  bool TappedIn(const Rect& screen) const;

  void SetFocus(InputField* field);
  InputField* focus() const;

 private:
  struct Finger {
    PointerEventData data;
    Ref<SceneObject> pressed;
    Ref<SceneObject> dragTarget;
    Ref<SceneObject> hovered;
    bool down = false;
    bool seen = false;
  };
  void Press(Finger& f, SceneObject* hit);
  void Move(Finger& f, Vec2 position);
  void Release(Finger& f, SceneObject* hit);
  void Hover(Finger& f, SceneObject* hit);
  void ProcessKeys();
  void ProcessTyping();
  bool Owned(const SceneObject* target, const Finger* except) const;

  PointerInput input_;
  std::unordered_map<int, Finger> fingers_;
  std::vector<std::pair<Vec2, Vec2>> taps_;  ///< this frame's press and lift points
  Ref<Component> focus_;
};

/// The first object from `from` upwards with an enabled component of kind H.
template <class H>
SceneObject* FindHandler(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->parent()) {
    if (!o->activeInHierarchy()) continue;
    for (Component* c : o->components()) {
      if (c->enabled() && dynamic_cast<H*>(c)) return o;
    }
  }
  return nullptr;
}

}  // namespace tipper
