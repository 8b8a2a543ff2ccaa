#pragma once

#include <string>
#include <vector>

#include "engine/canvas/rect_transform.h"

namespace tipper {

class SceneObject;

/// What a player sees and can touch now, for the workbench. Rectangles are
/// screen pixels from the top left.
struct ScreenReport {
  struct Label {
    std::string path;
    std::string text;  ///< tags taken out
    Rect rect;
  };
  struct Control {
    std::string path;
    std::string text;  ///< of its first text, if any
    Rect rect;
    /// Wired operations of its events, as "Type.Operation".
    std::vector<std::string> calls;
  };
  std::vector<Label> texts;
  std::vector<Control> controls;
};

/// Every visible text and every control a tap at its centre would press, in
/// draw order.
ScreenReport ReportScreen();
/// The control a tap at a screen point would press, or null.
SceneObject* ControlAt(float x, float y);

}  // namespace tipper
