/*
 * Appends boxes, textures and text to one list per app, given in screen pixels with y down. Draw
 * calls build a short-lived UiPainter over that shared list, so runs still merge from one call to
 * the next. Local and the painter's flip undo each other, which lets the y-up painter code work
 * unchanged. Clear empties the list, so anything to be shown must be drawn again after it.
 */
#include "engine/canvas/immediate_ui.h"
#include "engine/scene/screen.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/font.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/text.h"
#include "engine/core/runtime.h"

namespace tipper::ImmediateUi {

namespace {

AppStatic<std::shared_ptr<UiDrawList>> gList;

UiDrawList& List() {
  // Created on first use, so drawing needs no set-up call.
  std::shared_ptr<UiDrawList>& list = gList.get();
  if (!list) list = std::make_shared<UiDrawList>();
  return *list;
}

/// Screen rectangles (y down) as the painter's local ones (y up).
UiPainter Painter() {
  UiPainter painter(List());
  Mat4 flip(1);
  flip[1][1] = -1;
  painter.Begin(flip, 1, Vec4(0, 0, -1, -1));
  return painter;
}

Rect Local(const Rect& screen) {
  // The lower edge becomes the local origin: y 10 with height 20 gives local y -30 to -10, which
  // the flip turns back into 10 to 30.
  return {screen.x, -(screen.y + screen.height), screen.width, screen.height};
}

const Rect kWholeUv{0, 0, 1, 1};
/// The dark slate of the game's panels.
constexpr Color kButtonColor{0.16f, 0.19f, 0.23f, 0.9f};
constexpr float kButtonInset = 6;  ///< pixels
constexpr int kButtonTextSize = 20;

}  // namespace

void DrawTexture(const Rect& screen, const std::shared_ptr<Texture>& texture, Color tint) {
  Painter().Quad(Local(screen), kWholeUv, tint, texture);
}

void DrawFullScreen(const std::shared_ptr<Texture>& texture, Color tint) {
  Vec2 size(Screen::size());
  DrawTexture(Rect{0, 0, size.x, size.y}, texture, tint);
}

void Box(const Rect& screen, Color color) {
  // A null texture selects Quad's plain colour path, which ignores the uv.
  Painter().Quad(Local(screen), kWholeUv, color, nullptr);
}

void Label(const Rect& screen, std::string_view text, Color color, int pixelSize) {
  FontCache& fonts = FontCache::Get();
  if (!fonts.ready()) return;
  FontCache::Metrics metrics = fonts.LineMetrics(pixelSize);
  UiPainter painter = Painter();
  float pen = 0, baseline = screen.y + metrics.ascender;
  for (const StyledChar& sc : ParseRichText(DecodeUtf8(text), color)) {
    float advance = fonts.Advance(sc.c, pixelSize);
    // Wraps by character, not by word. The pen > 0 test keeps a character wider than the rectangle
    // on its line instead of leaving an empty one.
    if (sc.c == '\n' || (pen + advance > screen.width && pen > 0)) {
      pen = 0;
      baseline += metrics.lineHeight;
      if (sc.c == '\n') continue;
    }
    // Stops at the first line whose descender would cross the lower edge, so lines are not cut in
    // half.
    if (baseline - metrics.descender > screen.y + screen.height) break;
    const FontCache::Glyph& glyph = fonts.GetGlyph(sc.c, pixelSize);
    if (glyph.page >= 0) {
      // The box is rounded to whole pixels while the pen keeps its fraction, so rounding errors do
      // not add up along a line.
      Rect box{std::round(screen.x + pen + glyph.bearing.x), std::round(baseline - glyph.bearing.y),
               glyph.size.x, glyph.size.y};
      painter.Quad(Local(box), glyph.uv, sc.color, fonts.page(glyph.page), UiShade::kText);
    }
    pen += glyph.advance;
  }
}

bool Button(const Rect& screen, std::string_view caption) {
  Box(screen, kButtonColor);
  Rect inner{screen.x + kButtonInset, screen.y + kButtonInset, screen.width - 2 * kButtonInset,
             screen.height - 2 * kButtonInset};
  Label(inner, caption, Color::White(), kButtonTextSize);
  // Taps count over the whole box, including the inset around the caption.
  return UiEvents::Get().TappedIn(screen);
}

const UiDrawList& list() { return List(); }

void Clear() { List().Clear(); }

}  // namespace tipper::ImmediateUi
