#include "workbench/drive/layout_hands.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/canvas/screen_report.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "workbench/drive/hud_controls.h"

namespace tipper {

namespace {

constexpr float kWheelTurn = 180;    ///< degrees: the wheel turned to its lock, as the arrows steer
constexpr float kWheelStep = 30;     ///< degrees the finger moves round in a frame
constexpr float kWheelGrip = 0.35f;  ///< of the wheel's width, from its centre
constexpr float kFullTilt = 0.5f;    ///< g sideways: full lock at the layout's multiplier
/// Of the lock a second, the rate the arrows' axis moves at: the driver's
/// steering is tuned to it, so the wheel and the tilt move no faster.
constexpr float kSteerRate = 5;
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
  const float way = (pedals.right ? 1.0f : 0.0f) - (pedals.left ? 1.0f : 0.0f);
  steer_ = Maths::MoveTowards(steer_, way, kSteerRate * Time::unscaledDeltaTime());
  if (layout == Layout::kWheel) {
    TurnWheel(steer_);
  } else {
    LiftFromWheel();
  }
  Tilt(layout == Layout::kTilt ? steer_ : 0);
}

void LayoutHands::TurnWheel(float steer) {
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
  const float wanted = steer * kWheelTurn;
  const float step = std::clamp(wanted - fingerAngle_, -kWheelStep, kWheelStep);
  if (step == 0) return;
  fingerAngle_ += step;
  // Clockwise on the screen, whose y runs down.
  const float radians = glm::radians(fingerAngle_);
  const Vec2 at = wheelCentre_ + wheelRadius_ * Vec2(std::sin(radians), -std::cos(radians));
  input_.Push(PointerEvent{PointerAction::kMove, PointerSource::kFinger, kWheelFinger, at});
}

void LayoutHands::Tilt(float steer) {
  if (steer == tilted_) return;
  tilted_ = steer;
  input_.Push(AccelerationEvent{{kFullTilt * steer, 0, -1}});
}

void LayoutHands::LiftFromWheel() {
  if (!onWheel_) return;
  input_.Push(PointerEvent{PointerAction::kUp, PointerSource::kFinger, kWheelFinger, wheelCentre_});
  onWheel_ = false;
}

void LayoutHands::LetGo() {
  LiftFromWheel();
  steer_ = 0;
  Tilt(0);
}

}  // namespace tipper
