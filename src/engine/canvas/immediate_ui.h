#pragma once

#include <memory>
#include <string_view>

#include "engine/canvas/rect_transform.h"
#include "engine/render/ui_draw.h"

namespace tipper {

/// Drawing by call, for one frame, in front of every canvas: the scene-change
/// curtain and the frame-rate displays. Rectangles are screen pixels from the
/// top left. Calls made during a frame's hooks show in that frame.
namespace ImmediateUi {

/// Draw order of the immediate list, above any canvas's.
inline constexpr int kSortOrder = 1 << 30;

void DrawTexture(const Rect& screen, const std::shared_ptr<Texture>& texture,
                 Color tint = Color::White());
/// The whole screen, as the curtain covers it.
void DrawFullScreen(const std::shared_ptr<Texture>& texture, Color tint = Color::White());
void Box(const Rect& screen, Color color);
/// One or more lines from the rectangle's top left, wrapped at its width.
void Label(const Rect& screen, std::string_view text, Color color = Color::White(),
           int pixelSize = 20);

/// A box with a caption that answers a tap made inside it this frame.
bool Button(const Rect& screen, std::string_view caption);

/// This frame's list.
const UiDrawList& list();
/// Starts a new frame's list; the engine calls it before the frame's hooks.
void Clear();

}  // namespace ImmediateUi
}  // namespace tipper
