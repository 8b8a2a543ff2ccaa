/*
 * Counts frames against real time and turns the count into a rate whenever an interval ends. One
 * component divides by the time that really passed and starts the next interval from now; the
 * other divides by its fixed period and moves a deadline on by that period.
 */
#include "game/devtools/frame_rate_displays.h"

#include <fmt/format.h>

#include "engine/canvas/immediate_ui.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace tipper {

namespace {

float RealNow() { return static_cast<float>(Runtime::Get().clock().realtimeSinceStartup()); }

/// The shortest interval counted, so a zero setting cannot divide by zero.
constexpr float kMinInterval = 0.01f;

}  // namespace

void ShowFPS::Describe(Type<ShowFPS>& type) {
  type.Field("f_UpdateInterval", &ShowFPS::f_UpdateInterval)
      .Field("dontDestroy", &ShowFPS::dontDestroy)
      .Field("frameText", &ShowFPS::frameText)
      .Field("f_Fps", &ShowFPS::f_Fps);
}

void ShowFPS::OnStart() {
  // Without this the first interval would reach back to the start of the program and give too low
  // a rate.
  f_LastInterval = RealNow();
  i_Frames = 0;
  if (dontDestroy) KeepAcrossLoads(object());
}

void ShowFPS::OnFrame() {
  ++i_Frames;
  float now = RealNow();
  float interval = std::max(f_UpdateInterval, kMinInterval);
  if (now > f_LastInterval + interval) {
    // For example, 31 frames in 0.52 s show as 59.62.
    f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
    i_Frames = 0;
    f_LastInterval = now;
  }
  std::string shown = fmt::format("FPS:{:.2f}", f_Fps);
  if (frameText) {
    frameText->SetText(shown);
  } else {
    ImmediateUi::Label({kLabelX, kLabelY, kLabelSize, kLabelSize}, shown);
  }
}

void ShowTestInfo::Describe(Type<ShowTestInfo>& type) {
  type.Field("info", &ShowTestInfo::info).Field("m_CurrentFps", &ShowTestInfo::m_CurrentFps);
}

void ShowTestInfo::OnStart() { m_FpsNextPeriod = RealNow() + fpsMeasurePeriod; }

void ShowTestInfo::OnFrame() {
  ++m_FpsAccumulator;
  if (RealNow() <= m_FpsNextPeriod) return;
  // 30 frames in the half second give 60 and 31 give 62, so readings move in steps of 2.
  m_CurrentFps = static_cast<int>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
  m_FpsAccumulator = 0;
  m_FpsNextPeriod += fpsMeasurePeriod;
  if (info) info->SetText(fmt::format(display, m_CurrentFps));
}

}  // namespace tipper
