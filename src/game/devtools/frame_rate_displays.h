#pragma once

#include "engine/canvas/text.h"
#include "engine/core/component.h"

namespace tipper {

/// Frames a second over the last interval, with two decimals: in a text when
/// one is set, else drawn in the screen's upper left.
class ShowFPS : public Component {
 public:
  static void Describe(Type<ShowFPS>& type);
  /// Where the figure is drawn without a text, in screen pixels.
  static constexpr float kLabelX = 0, kLabelY = 100, kLabelSize = 200;

  float f_UpdateInterval = 0.5f;  ///< seconds of real time
  float f_LastInterval = 0;
  int i_Frames = 0;
  float f_Fps = 0;
  bool dontDestroy = false;
  Ref<Text> frameText;

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// Whole frames a second, counted each half second into a text: "60 FPS".
class ShowTestInfo : public Component {
 public:
  static void Describe(Type<ShowTestInfo>& type);
  static constexpr float fpsMeasurePeriod = 0.5f;  ///< seconds
  static constexpr const char* display = "{} FPS";

  Ref<Text> info;
  int m_FpsAccumulator = 0;
  float m_FpsNextPeriod = 0;
  int m_CurrentFps = 0;

 private:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace tipper
