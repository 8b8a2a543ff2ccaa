/*
 * Turns a UTF-8 string with colour tags into coloured glyph quads laid out in a rectangle. The
 * decoded string is parsed into characters that carry a colour, these are wrapped into lines, and
 * a rebuild chooses the size and stores the placed glyphs that painting later draws. Measuring for
 * layouts runs the same parse and wrap and keeps its last answer. Both measuring and painting lean
 * on state left by the latest rebuild: the pixels per unit, which is 1 until then, and the placed
 * glyphs.
 */
#include "engine/canvas/text.h"

#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/font.h"
#include "engine/core/object.h"

namespace tipper {

namespace {

// EnumNames hands out spans over these tables, so they must have static storage.
constexpr EnumName<Text::HorizontalOverflow> kHorizontalNames[] = {
    {"Wrap", Text::HorizontalOverflow::kWrap}, {"Overflow", Text::HorizontalOverflow::kOverflow}};
constexpr EnumName<Text::VerticalOverflow> kVerticalNames[] = {
    {"Truncate", Text::VerticalOverflow::kTruncate},
    {"Overflow", Text::VerticalOverflow::kOverflow}};

struct NamedColor {
  std::u32string_view name;
  Color color;
};
// Matched exactly by ParseColor, so "Red" is not found.
const NamedColor kColorNames[] = {
    {U"red", {1, 0, 0}},
    {U"green", {0, 0.5f, 0}},
    {U"blue", {0, 0, 1}},
    {U"white", {1, 1, 1}},
    {U"black", {0, 0, 0}},
    {U"yellow", {1, 0.92f, 0.016f}},
    {U"cyan", {0, 1, 1}},
    {U"magenta", {1, 0, 1}},
    {U"grey", {0.5f, 0.5f, 0.5f}},
    {U"gray", {0.5f, 0.5f, 0.5f}},
    {U"orange", {1, 0.65f, 0}},
    {U"purple", {0.5f, 0, 0.5f}},
    {U"brown", {0.65f, 0.16f, 0.16f}},
    {U"lime", {0, 1, 0}},
    {U"silver", {0.75f, 0.75f, 0.75f}},
};

// Accepts a name or # with six or eight hex digits of either case, optionally within a matching
// pair of quotes. Anything else gives nullopt, which makes ParseRichText leave the tag in the
// text.
std::optional<Color> ParseColor(std::u32string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (!value.empty() && value.front() == '#') {
    value.remove_prefix(1);
    if (value.size() != 6 && value.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < value.size(); i += 2) {
      int byte = 0;
      for (size_t k = i; k < i + 2; ++k) {
        char32_t c = value[k];
        int digit = c >= '0' && c <= '9'   ? static_cast<int>(c - '0')
                    : c >= 'a' && c <= 'f' ? static_cast<int>(c - 'a' + 10)
                    : c >= 'A' && c <= 'F' ? static_cast<int>(c - 'A' + 10)
                                           : -1;
        if (digit < 0) return std::nullopt;
        byte = byte * 16 + digit;
      }
      // Two digits make one channel: "#ff8000" gives 255, 128 and 0, so 1, about 0.5 and 0.
      channels[i / 2] = byte / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
  }
  for (const NamedColor& named : kColorNames) {
    if (named.name == value) return named.color;
  }
  return std::nullopt;
}

// A no-break space is not listed, so Wrap does not cut a line there.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }
/// Characters of scripts written without spaces may break anywhere.
bool BreaksAnywhere(char32_t c) { return c >= 0x2E80; }
constexpr char32_t kNewLine = '\n';

}  // namespace

// The argument only picks the overload by its type; its value is not read.
std::span<const EnumName<Text::HorizontalOverflow>> EnumNames(Text::HorizontalOverflow) {
  return kHorizontalNames;
}
std::span<const EnumName<Text::VerticalOverflow>> EnumNames(Text::VerticalOverflow) {
  return kVerticalNames;
}

// Tags change the colour on top of the stack and each remaining character takes it:
// "a<color=red>b</color>c" gives a and c in base and b in red. With rich false every character is
// kept as it is.
std::vector<StyledChar> ParseRichText(std::u32string_view text, Color base, bool rich) {
  std::vector<StyledChar> out;
  std::vector<Color> stack{base};
  for (size_t i = 0; i < text.size(); ++i) {
    if (rich && text[i] == '<') {
      // Without a closing bracket the "<" is an ordinary character.
      size_t close = text.find('>', i);
      if (close != std::u32string_view::npos) {
        std::u32string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag.starts_with(U"color=")) {
          if (std::optional<Color> c = ParseColor(tag.substr(6))) {
            stack.push_back(*c);
          } else {
            known = false;
          }
        } else if (tag == U"/color") {
          // The base colour stays at the bottom, so stack.back() is valid even after a surplus
          // closing tag, which is dropped.
          if (stack.size() > 1) stack.pop_back();
        } else if (tag != U"b" && tag != U"/b" && tag != U"i" && tag != U"/i") {
          known = false;
        }
        if (known) {
          // The loop's increment then steps past the ">". An unknown tag falls through instead:
          // its "<" is output and scanning goes on with the next character.
          i = close;
          continue;
        }
      }
    }
    out.push_back({text[i], stack.back()});
  }
  return out;
}

// Parses with tags on, whatever a Text's own rich text setting, then encodes each code point as
// UTF-8 again. U+00E9, for instance, becomes the two bytes C3 A9.
std::string PlainText(std::string_view text) {
  std::u32string decoded = DecodeUtf8(text);
  std::string out;
  for (const StyledChar& sc : ParseRichText(decoded, Color::White())) {
    char32_t c = sc.c;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

void Text::Describe(Type<Text>& type) {
  type.Base<Graphic>()
      .Property("text", &Text::text, &Text::SetText)
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
      .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
      .Property("alignment", &Text::alignment, &Text::SetAlignment)
      .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow)
      .Property("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow)
      .Property("supportRichText", &Text::supportRichText, &Text::SetSupportRichText)
      .Property("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::SetResizeTextForBestFit)
      .Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::SetResizeTextMinSize)
      .Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize);
}

// An equal value returns early, so setting the same text every frame does not call Changed.
void Text::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Changed();
}

// The arguments are names, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define TIPPER_TEXT_SETTER(Name, field)    \
  void Text::Name(decltype(field) value) { \
    if (value == field) return;            \
    field = value;                         \
    Changed();                             \
  }
// Each setter takes its field's own type and calls Changed only when the value differs.
TIPPER_TEXT_SETTER(SetFontSize, fontSize_)
TIPPER_TEXT_SETTER(SetLineSpacing, lineSpacing_)
TIPPER_TEXT_SETTER(SetAlignment, alignment_)
TIPPER_TEXT_SETTER(SetHorizontalOverflow, horizontalOverflow_)
TIPPER_TEXT_SETTER(SetVerticalOverflow, verticalOverflow_)
TIPPER_TEXT_SETTER(SetSupportRichText, richText_)
TIPPER_TEXT_SETTER(SetResizeTextForBestFit, bestFit_)
TIPPER_TEXT_SETTER(SetResizeTextMinSize, minSize_)
TIPPER_TEXT_SETTER(SetResizeTextMaxSize, maxSize_)
#undef TIPPER_TEXT_SETTER
// NOLINTEND(bugprone-macro-parentheses)

int Text::PixelSize(int size) const {
  // Size 24 at 1.5 pixels per unit gives 36. The lower bound of 1 keeps tiny scales from asking
  // for a zero-sized font.
  return Maths::Clamp(static_cast<int>(std::lround(size * pixelsPerUnit_)), 1,
                      FontCache::kMaxPixelSize);
}

float Text::DrawnWidth(std::span<const StyledChar> line, int pixelSize) {
  FontCache& fonts = FontCache::Get();
  float width = 0;
  for (const StyledChar& sc : line) width += fonts.Advance(sc.c, pixelSize);
  return width;
}

Text::Lines Text::Wrap(const std::vector<StyledChar>& chars, int size, float maxWidth) const {
  FontCache& fonts = FontCache::Get();
  // Glyphs are drawn at whole pixel sizes with hinted advances, so measured at
  // the size shown a line grows or shrinks by a few per cent from one screen
  // to the next, enough to push a word that fitted onto a line of its own.
  const int layoutSize = Maths::Clamp(size, 1, FontCache::kMaxPixelSize);
  // The ratio is 1 unless size was clamped. An advance of 12 at size 24 counts as 18 pixels when
  // there are 1.5 pixels per unit.
  const float scale = pixelsPerUnit_ * float(size) / float(layoutSize);
  auto advance = [&](char32_t c) { return fonts.Advance(c, layoutSize) * scale; };
  Lines out;
  std::vector<StyledChar> line;
  float width = 0;
  size_t breakAt = 0;  ///< where the line may be cut: after a space, around wide script
  auto measure = [&](std::span<const StyledChar> part) {
    float w = 0;
    for (const StyledChar& sc : part) w += advance(sc.c);
    return w;
  };
  // Trailing spaces go before measuring, so they neither widen a line nor shift its alignment.
  auto finish = [&](std::vector<StyledChar> done) {
    while (!done.empty() && IsSpace(done.back().c)) done.pop_back();
    out.widths.push_back(measure(done));
    out.lines.push_back(std::move(done));
  };
  // Greedy: characters join the line until one would pass maxWidth, then the line is cut at the
  // last break. With advances of 10 and a limit of 45, "aa bb" overflows at the second b: "aa" is
  // finished, and the first b moves down to start the next line.
  for (const StyledChar& sc : chars) {
    if (sc.c == kNewLine) {
      finish(std::move(line));
      // A moved-from vector has no guaranteed contents, so it is cleared before reuse.
      line.clear();
      width = 0;
      breakAt = 0;
      continue;
    }
    const float step = advance(sc.c);
    // The empty check lets a character wider than the whole line stand alone on it, so even a
    // maxWidth of 0 makes progress.
    if (width + step > maxWidth && !line.empty()) {
      // A space that overflows ends the line and is swallowed, so the next line does not begin
      // with it.
      if (IsSpace(sc.c)) {
        finish(std::move(line));
        line.clear();
        width = 0;
        breakAt = 0;
        continue;
      }
      std::vector<StyledChar> rest;
      if (breakAt > 0) {
        rest.assign(line.begin() + static_cast<long>(breakAt), line.end());
        line.resize(breakAt);
      } else {
        out.fits = false;  // a word wider than the line is cut inside
      }
      finish(std::move(line));
      line = std::move(rest);
      width = measure(line);
      // breakAt was the last possible cut, so the characters carried over contain none.
      breakAt = 0;
    }
    // Allows a cut before a wide character even when Latin text precedes it; the check after the
    // push allows one behind it.
    if (BreaksAnywhere(sc.c)) breakAt = line.size();
    line.push_back(sc);
    width += step;
    if (IsSpace(sc.c) || BreaksAnywhere(sc.c)) breakAt = line.size();
  }
  // Empty text still yields one line, and a final newline yields an empty last line. Callers rely
  // on there being at least one.
  if (!line.empty() || out.lines.empty() || (!chars.empty() && chars.back().c == kNewLine)) {
    finish(std::move(line));
  }
  return out;
}

// Reports the width the text would take unwrapped but the height it takes wrapped at the current
// rect width, both in canvas units. It uses fontSize_, not the size best fit chooses.
Vec2 Text::PreferredSize() const {
  FontCache& fonts = FontCache::Get();
  // Set before the cached return too, since Rebuild must know that a layout asked during this pass
  // even if nothing was measured again.
  measuredPass_ = CurrentLayoutPass();
  int px = PixelSize(fontSize_);
  float wrapWidth = INFINITY;
  if (RectTransform* rt = rectTransform(); rt && horizontalOverflow_ == HorizontalOverflow::kWrap) {
    // A rect with no width yet is treated as unlimited rather than as one character per line.
    if (rt->rect().width > 0) wrapWidth = rt->rect().width * pixelsPerUnit_;
  }
  // Colour is left out of the key because it does not alter the size. The initial pixelSize of -1
  // can't equal a clamped size, so the first call measures.
  if (measured_.pixelSize == px && measured_.wrapWidth == wrapWidth && measured_.text == text_ &&
      measured_.lineSpacing == lineSpacing_ && measured_.rich == richText_) {
    return measured_.size;
  }
  std::vector<StyledChar> chars = ParseRichText(DecodeUtf8(text_), color(), richText_);
  float lineHeight = fonts.LineMetrics(px).lineHeight * lineSpacing_;
  Lines free = Wrap(chars, fontSize_, INFINITY);
  float width = 0;
  for (float w : free.widths) width = std::max(width, w);
  Lines wrapped = Wrap(chars, fontSize_, wrapWidth);
  Vec2 size(std::ceil(width) / pixelsPerUnit_, wrapped.lines.size() * lineHeight / pixelsPerUnit_);
  measured_ = {text_, px, wrapWidth, lineSpacing_, richText_, size};
  return size;
}

void Text::Rebuild(float pixelsPerUnit) {
  // The scale is a divisor below, so zero or a negative value becomes 1.
  pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  // Cleared before the early return, so that Paint draws nothing old when there is no rect or the
  // fonts are not ready.
  placed_.clear();
  lineWidths_.clear();
  extent_ = Vec2(0);
  RectTransform* rt = rectTransform();
  FontCache& fonts = FontCache::Get();
  if (!rt || !fonts.ready()) return;
  Rect r = rt->rect();
  std::vector<StyledChar> chars = ParseRichText(DecodeUtf8(text_), color(), richText_);
  bool wrap = horizontalOverflow_ == HorizontalOverflow::kWrap;
  float maxWidth = wrap ? r.width * pixelsPerUnit_ : INFINITY;
  if (wrap && measuredPass_ == CurrentLayoutPass() && measured_.wrapWidth != maxWidth) {
    RequestSecondLayoutPass();  // a layout sized this text for another width
  }
  float maxHeight = r.height * pixelsPerUnit_;

  // True when no word had to be cut and both dimensions fit, with half a pixel of slack for
  // rounding.
  auto fits = [&](int size) {
    int px = PixelSize(size);
    Lines lines = Wrap(chars, size, maxWidth);
    float height = lines.lines.size() * fonts.LineMetrics(px).lineHeight * lineSpacing_;
    float widest = 0;
    for (float w : lines.widths) widest = std::max(widest, w);
    return lines.fits && height <= maxHeight + 0.5f && widest <= r.width * pixelsPerUnit_ + 0.5f;
  };
  shownSize_ = fontSize_;
  if (bestFit_) {
    int low = std::min(minSize_, maxSize_), high = std::max(minSize_, maxSize_);
    shownSize_ = low;
    // Binary search that takes it that sizes above a failing one fail too. From 10 to 40 with 30
    // the largest that fits, it tries 25, 33, 29, 31 and 30. If none fits, the smaller limit
    // stays.
    while (low <= high) {
      int mid = (low + high) / 2;
      if (fits(mid)) {
        shownSize_ = mid;
        low = mid + 1;
      } else {
        high = mid - 1;
      }
    }
  }

  int px = PixelSize(shownSize_);
  FontCache::Metrics metrics = fonts.LineMetrics(px);
  float lineHeight = metrics.lineHeight * lineSpacing_;
  Lines lines = Wrap(chars, shownSize_, maxWidth);
  size_t shown = lines.lines.size();
  // A height of 100 pixels with lines of 30 shows 3. The lineHeight test avoids dividing by zero
  // when line spacing is 0.
  if (verticalOverflow_ == VerticalOverflow::kTruncate && lineHeight > 0) {
    // At least one line shows: a box a little too small should not hide its text.
    shown = std::clamp<size_t>(static_cast<size_t>((maxHeight + 0.5f) / lineHeight), 1, shown);
  }
  Vec2 align = AnchorFraction(alignment_);
  float height = shown * lineHeight / pixelsPerUnit_;
  // Y grows upwards. In a rect from 0 to 100, a block 40 high with align.y 0.5 gets its top at 70
  // and so spans 30 to 70.
  float top = r.y + r.height - (r.height - height) * (1 - align.y);
  float widest = 0;
  for (size_t i = 0; i < shown; ++i) {
    // Placed by its drawn width, so that centred and right-aligned lines sit true.
    float lineWidth = DrawnWidth(lines.lines[i], px) / pixelsPerUnit_;
    widest = std::max(widest, lineWidth);
    lineWidths_.push_back(lineWidth);
    // Pens start on whole pixels so glyphs land on the pixel grid.
    float x0 = std::round((r.x + (r.width - lineWidth) * align.x) * pixelsPerUnit_);
    // Rounded for each line from the unrounded line height, so fractions do not add up down the
    // block.
    float baseline = std::round((top * pixelsPerUnit_) - metrics.ascender - i * lineHeight);
    float pen = 0;
    for (const StyledChar& sc : lines.lines[i]) {
      const FontCache::Glyph& glyph = fonts.GetGlyph(sc.c, px);
      // A glyph without a page adds no quad, but the pen still moves on by its advance.
      if (glyph.page >= 0) {
        // Bearing.y reaches from the baseline up to the glyph's top, so subtracting the height
        // gives the bottom edge: baseline 100, bearing 18 and height 24 give 94.
        Rect local{(x0 + pen + glyph.bearing.x) / pixelsPerUnit_,
                   (baseline + glyph.bearing.y - glyph.size.y) / pixelsPerUnit_,
                   glyph.size.x / pixelsPerUnit_, glyph.size.y / pixelsPerUnit_};
        placed_.push_back({local, glyph.uv, glyph.page, sc.color});
      }
      pen += glyph.advance;
    }
  }
  extent_ = Vec2(widest, height);
}

void Text::Paint(UiPainter& painter) {
  FontCache& fonts = FontCache::Get();
  // Read at paint time and multiplied into every glyph's colour, tagged ones included, so a new
  // tint needs no new placement.
  Color t = tint();
  // Glyphs drawn between pixels blur: the pens are whole pixels from the origin,
  // and this puts the origin on a whole pixel too.
  Vec2 snap = painter.PixelSnap();
  for (const Placed& p : placed_) {
    Color ink{p.color.r * t.r, p.color.g * t.g, p.color.b * t.b, p.color.a * t.a};
    // The shift goes into a copy; placed_ stays as built, so repeated paints do not drift.
    Rect local{p.local.x + snap.x, p.local.y + snap.y, p.local.width, p.local.height};
    painter.Quad(local, p.uv, ink, fonts.page(p.page), UiShade::kText);
  }
}

}  // namespace tipper
