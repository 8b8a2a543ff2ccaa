/*
 * Turns control paths into pointer events, looking each path up in the screen report that Look
 * last stored and touching the centre of its rect. Look has to come before the presses, or they
 * aim at an older screen. Holds stay in held_ between calls, while taps leave nothing there.
 */
#include "workbench/drive/fingers.h"

#include "engine/input/input.h"

namespace tipper {

void Fingers::Look() { screen_ = ReportScreen(); }

const ScreenReport::Control* Fingers::Find(std::string_view path) const {
  for (const ScreenReport::Control& control : screen_.controls) {
    if (control.path == path) return &control;
  }
  return nullptr;
}

bool Fingers::Sees(std::string_view path) const { return Find(path) != nullptr; }

void Fingers::Press(int finger, Vec2 at, bool down) {
  input_.Push(PointerEvent{down ? PointerAction::kDown : PointerAction::kUp, PointerSource::kFinger,
                           finger, at});
}

// Picks the lowest free id from kFirstFinger up: with 20 and 22 held it returns 21. Taps use 19,
// so they never collide with a hold.
int Fingers::FreeFinger() const {
  for (int finger = kFirstFinger;; ++finger) {
    bool taken = false;
    for (const auto& [path, held] : held_) taken = taken || held.finger == finger;
    if (!taken) return finger;
  }
}

bool Fingers::Hold(std::string_view path) {
  if (Holding(path)) return true;
  const ScreenReport::Control* control = Find(path);
  if (!control) return false;
  Held held{FreeFinger(), control->rect.center()};
  Press(held.finger, held.at, true);
  held_.emplace(std::string(path), held);
  return true;
}

void Fingers::Release(std::string_view path) {
  auto found = held_.find(path);
  if (found == held_.end()) return;
  // Lifts at the stored point without a lookup, so a control that has since left the screen can
  // still be let go.
  Press(found->second.finger, found->second.at, false);
  held_.erase(found);
}

void Fingers::HoldWhile(std::string_view path, bool pressed) {
  if (pressed) {
    Hold(path);
  } else {
    Release(path);
  }
}

bool Fingers::Tap(std::string_view path) {
  const ScreenReport::Control* control = Find(path);
  if (!control) return false;
  Vec2 at = control->rect.center();
  TapAt(at.x, at.y);
  return true;
}

void Fingers::TapAt(float x, float y) {
  Press(kTapFinger, {x, y}, true);
  Press(kTapFinger, {x, y}, false);
}

void Fingers::ReleaseAll() {
  for (const auto& [path, held] : held_) Press(held.finger, held.at, false);
  held_.clear();
}

}  // namespace tipper
