/*
 * Turns queued input events into per-frame state that game code can poll: keys, buttons, axes,
 * fingers, text and tilt. Push only queues; each Step ages the previous frame's state, applies
 * events in order, then eases the axes. An event that would hide an earlier change in the same
 * frame is refused, and it waits with those behind it for the next frame. One Input exists at a
 * time, reached through a file-level pointer that the constructor sets and the destructor clears.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/scene/screen.h"

namespace tipper {

namespace {

Input* current = nullptr;

/// The mouse's finger; touch-screen fingers take the lowest free id above it.
constexpr int kMouseFinger = 0;
constexpr int kFirstTouchFinger = 1;

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, so each char passes through unsigned char
  // first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

float MoveTowards(float from, float to, float step) {
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

/// One keyboard axis: its negative and positive keys, lower case.
struct AxisKeys {
  std::string_view name;
  std::string_view negative[2];
  std::string_view positive[2];
};
// Order matters: entry 0 drives the x of axes_ and entry 1 the y.
constexpr AxisKeys kAxes[] = {
    {"Horizontal", {"left", "a"}, {"right", "d"}},
    {"Vertical", {"down", "s"}, {"up", "w"}},
};

struct ButtonKey {
  std::string_view button, key;
};
// Button names must match in case; key names need not, because FindKey lowers them.
constexpr ButtonKey kButtons[] = {
    {"Jump", "Space"},       {"Fire1", "Left Ctrl"}, {"Fire2", "Left Alt"},
    {"Fire3", "Left Shift"}, {"Submit", "Return"},   {"Cancel", "Escape"},
};

/// The key of a button, or an empty name, which no key has.
std::string_view KeyOfButton(std::string_view button) {
  for (const ButtonKey& b : kButtons) {
    if (b.button == button) return b.key;
  }
  return {};
}

}  // namespace

bool Input::HasButton(std::string_view name) { return !KeyOfButton(name).empty(); }

bool Input::HasAxis(std::string_view name) {
  for (const AxisKeys& axis : kAxes) {
    if (axis.name == name) return true;
  }
  return false;
}

Input::Input(Engine& engine) : engine_(engine) {
  if (current) throw std::logic_error("an Input exists already");
  current = this;
  // The callback captures this, so the destructor has to remove the system before the object goes
  // away.
  system_ = engine_.AddSystem(Phase::kInput, [this] { Step(); });
}

Input::~Input() {
  engine_.RemoveSystem(system_);
  current = nullptr;
}

Input& Input::Get() {
  if (!current) throw std::logic_error("no Input exists");
  return *current;
}

bool Input::Exists() { return current != nullptr; }

void Input::Push(InputEvent event) { queue_.push_back(std::move(event)); }

const Finger* Input::FindFinger(int id) const {
  auto it =
      std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

Input::Key* Input::FindKey(std::string_view name) {
  std::string lower = Lower(name);
  auto it = std::find_if(keys_.begin(), keys_.end(), [&](const Key& k) { return k.name == lower; });
  return it == keys_.end() ? nullptr : &*it;
}

const Input::Key* Input::FindKey(std::string_view name) const {
  return const_cast<Input*>(this)->FindKey(name);
}

bool Input::GetKey(std::string_view name) const {
  const Key* key = FindKey(name);
  return key && key->held;
}

bool Input::GetKeyDown(std::string_view name) const {
  const Key* key = FindKey(name);
  return key && key->wentDown;
}

bool Input::GetKeyUp(std::string_view name) const {
  const Key* key = FindKey(name);
  return key && key->wentUp;
}

// An unknown button gives an empty key name. ApplyKey drops nameless events, so no key matches and
// the answer is false.
bool Input::GetButton(std::string_view name) const { return GetKey(KeyOfButton(name)); }

bool Input::GetButtonDown(std::string_view name) const { return GetKeyDown(KeyOfButton(name)); }

bool Input::GetButtonUp(std::string_view name) const { return GetKeyUp(KeyOfButton(name)); }

float Input::GetAxis(std::string_view name) const {
  for (size_t i = 0; i < std::size(kAxes); ++i) {
    if (kAxes[i].name == name) return axes_[static_cast<int>(i)];
  }
  return 0;
}

// Reads the held keys without easing, so the result is -1, 0 or 1; left and right together cancel
// to 0.
float Input::GetAxisRaw(std::string_view name) const {
  for (const AxisKeys& axis : kAxes) {
    if (axis.name != name) continue;
    bool negative = GetKey(axis.negative[0]) || GetKey(axis.negative[1]);
    bool positive = GetKey(axis.positive[0]) || GetKey(axis.positive[1]);
    return static_cast<float>(positive) - static_cast<float>(negative);
  }
  return 0;
}

void Input::Step() {
  AgeFrame();
  while (!queue_.empty()) {
    InputEvent event = queue_.front();
    // A refused event stays at the front and is tried again next frame; stopping here keeps the
    // events in order.
    if (!Apply(event)) break;
    queue_.pop_front();
    if (const auto* focus = std::get_if<FocusEvent>(&event); focus && !focus->focused) {
      // Must follow the pop: the lifts go in at the front, and a later pop would drop one of them
      // instead of the focus event.
      ReleaseEverything();
    }
  }
  StepAxes(engine_.runtime().clock().unscaledDeltaTime());
}

// Ended fingers stay listed through the frame of their lift and are removed at the start of the
// next. For keys only the went-down and went-up marks are cleared; held carries over.
void Input::AgeFrame() {
  std::erase_if(fingers_, [](const Finger& f) { return f.phase == FingerPhase::kEnded; });
  for (Finger& finger : fingers_) {
    finger.phase = FingerPhase::kStationary;
    finger.delta = {0, 0};
  }
  changed_.clear();
  moved_.clear();
  for (Key& key : keys_) key.wentDown = key.wentUp = false;
  text_.clear();
}

bool Input::Apply(const InputEvent& event) {
  if (const auto* pointer = std::get_if<PointerEvent>(&event)) return ApplyPointer(*pointer);
  if (const auto* key = std::get_if<KeyEvent>(&event)) return ApplyKey(*key);
  if (const auto* text = std::get_if<TextEvent>(&event)) {
    text_ += text->text;
  } else if (const auto* tilt = std::get_if<AccelerationEvent>(&event)) {
    acceleration_ = tilt->acceleration;
    hasAccelerometer_ = true;
  } else if (const auto* resize = std::get_if<ResizeEvent>(&event)) {
    Screen::SetSize(resize->size);
  } else if (const auto* focus = std::get_if<FocusEvent>(&event)) {
    if (focus->focused != focused_) {
      focused_ = focus->focused;
      engine_.runtime().BroadcastAppFocus(focused_);
    }
  } else if (const auto* pause = std::get_if<PauseEvent>(&event)) {
    if (pause->paused != paused_) {
      paused_ = pause->paused;
      engine_.runtime().BroadcastAppPause(paused_);
    }
  } else if (std::holds_alternative<QuitEvent>(event)) {
    quitRequested_ = true;
  }
  return true;
}

int Input::FingerIdFor(const PointerEvent& event) {
  switch (event.source) {
    case PointerSource::kMouse:
      return kMouseFinger;
    case PointerSource::kFinger:
      // The id is taken as it is, which lets ReleaseEverything lift any listed finger, the mouse's
      // included.
      return static_cast<int>(event.id);
    case PointerSource::kTouch:
      break;
  }
  for (const TouchId& touch : touchIds_) {
    if (touch.device == event.id) return touch.finger;
  }
  if (event.action != PointerAction::kDown) return -1;
  // With fingers 1 and 2 listed a new touch gets 3. An ended finger still counts until the next
  // AgeFrame, so its id is not reused in the frame it lifts.
  int id = kFirstTouchFinger;
  while (FindFinger(id)) ++id;
  touchIds_.push_back({event.id, id});
  return id;
}

// Returns false when the event must wait a frame. A press, a move and a lift queued together give
// began in frame 1, moved in frame 2 and ended in frame 3.
bool Input::ApplyPointer(const PointerEvent& event) {
  if (event.source == PointerSource::kMouse) mousePosition_ = event.position;
  // Hovering without a press only updates the mouse position and creates no finger.
  if (event.source == PointerSource::kMouse && event.action == PointerAction::kMove &&
      !FindFinger(kMouseFinger)) {
    return true;
  }
  int id = FingerIdFor(event);
  if (id < 0) return true;
  bool changedThisFrame = std::find(changed_.begin(), changed_.end(), id) != changed_.end();
  auto it =
      std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
  Finger* finger = it == fingers_.end() ? nullptr : &*it;
  bool down = finger && finger->phase != FingerPhase::kEnded;

  if (event.action == PointerAction::kDown && !down) {
    // A finger that lifted this frame is still listed as ended: go down next frame.
    if (finger) return false;
    fingers_.push_back({id, event.position, {0, 0}, FingerPhase::kBegan});
    changed_.push_back(id);
    return true;
  }
  if (!down) return true;  // a move or lift of a finger that is not down
  const bool movedThisFrame = std::find(moved_.begin(), moved_.end(), id) != moved_.end();
  if (event.action == PointerAction::kUp) {
    // Down, moves and up all in one frame would read as a tap where the finger
    // ended: press, drag and lift each get a frame of their own.
    if (changedThisFrame || movedThisFrame) return false;
    finger->delta += event.position - finger->position;
    finger->position = event.position;
    finger->phase = FingerPhase::kEnded;
    changed_.push_back(id);
    // Frees the device id, so its next press is given a finger anew.
    std::erase_if(touchIds_, [id](const TouchId& t) { return t.finger == id; });
    return true;
  }
  // A move, or a second down of a finger already down, moves it; the press
  // stays where the finger went down, and the move waits for the next frame.
  if (event.position == finger->position) return true;
  if (changedThisFrame) return false;
  // Several moves in one frame add up: x going 10, 14, 20 leaves a delta of 10.
  finger->delta += event.position - finger->position;
  finger->position = event.position;
  if (finger->phase == FingerPhase::kStationary) finger->phase = FingerPhase::kMoved;
  if (!movedThisFrame) moved_.push_back(id);
  return true;
}

bool Input::ApplyKey(const KeyEvent& event) {
  if (event.name.empty()) return true;
  Key* key = FindKey(event.name);
  if (!key) {
    if (!event.down) return true;
    keys_.push_back({Lower(event.name)});
    key = &keys_.back();
  }
  if (event.down == key->held) return true;  // auto-repeat, or a lift of a key not held
  // One change per key per frame: a release queued with its press waits, so both marks are seen, a
  // frame apart.
  if (key->wentDown || key->wentUp) return false;
  key->held = event.down;
  (event.down ? key->wentDown : key->wentUp) = true;
  return true;
}

void Input::ReleaseEverything() {
  // Lifts go first in the queue, so nothing stays held while the game has no focus.
  std::vector<InputEvent> lifts;
  for (const Key& key : keys_) {
    if (key.held) lifts.push_back(KeyEvent{key.name, false});
  }
  for (const Finger& finger : fingers_) {
    if (finger.phase != FingerPhase::kEnded) {
      lifts.push_back(
          PointerEvent{PointerAction::kUp, PointerSource::kFinger, finger.id, finger.position});
    }
  }
  queue_.insert(queue_.begin(), lifts.begin(), lifts.end());
}

void Input::StepAxes(float seconds) {
  for (size_t i = 0; i < std::size(kAxes); ++i) {
    float& value = axes_[static_cast<int>(i)];
    float target = GetAxisRaw(kAxes[i].name);
    if (target == 0) {
      value = MoveTowards(value, 0, kAxisGravity * seconds);
      continue;
    }
    // At 0.6 with the opposite key held, the value drops to 0 and then moves towards -1.
    if (value * target < 0) value = 0;  // reversing starts from the centre
    value = MoveTowards(value, target, kAxisSensitivity * seconds);
  }
  // Until a real reading arrives, the axes stand in for tilt. The z part brings the vector to
  // length 1: a tilt of (0.6, 0) gives z = -0.8. The max keeps the square root from a negative
  // value.
  if (!hasAccelerometer_) {
    glm::vec2 tilt = axes_ * kKeyTilt;
    acceleration_ = {tilt.x, tilt.y, -std::sqrt(std::max(0.0f, 1 - glm::dot(tilt, tilt)))};
  }
}

glm::ivec2 Input::screenSize() const { return Screen::size(); }

}  // namespace tipper
