#include "workbench/drive/layout_hands.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/canvas/screen_report.h"
#include "engine/input/input.h"
#include "workbench/drive/hud_controls.h"

namespace tipper {

namespace {

constexpr float kWheelTurn = 180;    ///< degrees: the wheel turned to its lock, as the arrows steer
constexpr float kWheelStep = 30;     ///< degrees the finger moves round in a frame
constexpr float kWheelGrip = 0.35f;  ///< of the wheel's width, from its centre
constexpr float kFullTilt = 0.5f;    ///< g sideways: full lock at the layout's multiplier
/// Above the finger ids the driver's other fingers and a script's own take.
constexpr int64_t kWheelFinger = 60;

std::string Control(const char* layout, const char* pedal) {
  return fmt::format("Hud/Controls/{}/Pedals/{}", layout, pedal);
}

}  // namespace

LayoutHands::Layout LayoutHands::Shown(const Fingers& fingers) {
  for (int layout = 0; layout < std::ssize(hud::kLayouts); ++layout) {
    if (fingers.Sees(Control(hud::kLayouts[layout], "Gas"))) return static_cast<Layout>(layout);
  }
  return Layout::kNone;
}

void LayoutHands::Press(Fingers& fingers, const Pedals& pedals) {
  const Layout layout = Shown(fingers);
  for (int other = 0; other < std::ssize(hud::kLayouts); ++other) {
    const char* name = hud::kLayouts[other];
    const bool shown = static_cast<int>(layout) == other;
    fingers.HoldWhile(Control(name, "Gas"), shown && pedals.gas);
    fingers.HoldWhile(Control(name, "Brake"), shown && pedals.brake);
    fingers.HoldWhile(Control(name, "HandBrake"), shown && pedals.handBrake);
  }
  const bool arrows = layout == Layout::kArrows;
  fingers.HoldWhile(hud::kLeft, arrows && pedals.left);
  fingers.HoldWhile(hud::kRight, arrows && pedals.right);
  const int way = (pedals.right ? 1 : 0) - (pedals.left ? 1 : 0);
  if (layout == Layout::kWheel) {
    TurnWheel(way);
  } else {
    LiftFromWheel();
  }
  Tilt(layout == Layout::kTilt ? way : 0);
}

void LayoutHands::TurnWheel(int way) {
  if (!onWheel_) {
    ScreenReport screen = ReportScreen();
    auto wheel = std::find_if(screen.controls.begin(), screen.controls.end(),
                              [](const ScreenReport::Control& c) { return c.path == hud::kWheel; });
    if (wheel == screen.controls.end()) return;
    wheelCentre_ = wheel->rect.center();
    wheelRadius_ = wheel->rect.width * kWheelGrip;
    fingerAngle_ = 0;
    onWheel_ = true;
    input_.Push(PointerEvent{PointerAction::kDown, PointerSource::kFinger, kWheelFinger,
                             wheelCentre_ + Vec2(0, -wheelRadius_)});
    return;
  }
  const float wanted = static_cast<float>(way) * kWheelTurn;
  const float step = std::clamp(wanted - fingerAngle_, -kWheelStep, kWheelStep);
  if (step == 0) return;
  fingerAngle_ += step;
  // Clockwise on the screen, whose y runs down.
  const float radians = glm::radians(fingerAngle_);
  const Vec2 at = wheelCentre_ + wheelRadius_ * Vec2(std::sin(radians), -std::cos(radians));
  input_.Push(PointerEvent{PointerAction::kMove, PointerSource::kFinger, kWheelFinger, at});
}

void LayoutHands::Tilt(int way) {
  if (way == tilted_) return;
  tilted_ = way;
  input_.Push(AccelerationEvent{{kFullTilt * static_cast<float>(way), 0, -1}});
}

void LayoutHands::LiftFromWheel() {
  if (!onWheel_) return;
  input_.Push(PointerEvent{PointerAction::kUp, PointerSource::kFinger, kWheelFinger, wheelCentre_});
  onWheel_ = false;
}

void LayoutHands::LetGo() {
  LiftFromWheel();
  Tilt(0);
}

}  // namespace tipper
