#pragma once

#include <string>
#include <vector>

#include "engine/canvas/graphic.h"

namespace tipper {

/// One character of a text with its colour, tags taken out.
struct StyledChar {
  char32_t c;
  Color color;
};

/// Reads colour tags: <color=#rrggbb>, <color=#rrggbbaa>, <color=red> (or a
/// quoted value) up to </color>, nested. <b> and <i> are dropped (the typeface
/// is always bold). Any other tag stays as text.
std::vector<StyledChar> ParseRichText(std::u32string_view text, Color base, bool rich = true);
/// The text a player reads: tags out.
std::string PlainText(std::string_view text);

/// Text in the game's bold typeface, rasterised at the size it is shown at.
class Text : public Graphic {
 public:
  static void Describe(Type<Text>& type);
  enum class HorizontalOverflow { kWrap, kOverflow };
  enum class VerticalOverflow { kTruncate, kOverflow };

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  /// Canvas units.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  /// Multiplies the typeface's line height.
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalOverflow overflow);
  VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalOverflow overflow);
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool value);
  /// Best fit: the largest size from min to max at which the text fits.
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool value);
  int resizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int size);
  int resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int size);

  // ---- as of the last layout ----
  /// The size used, after best fit.
  int shownFontSize() const { return shownSize_; }
  /// Lines shown, and each line's width in canvas units.
  const std::vector<float>& lineWidths() const { return lineWidths_; }
  /// Canvas units the shown lines take.
  Vec2 textExtent() const { return extent_; }

  Vec2 PreferredSize() const override;
  void Rebuild(float pixelsPerUnit) override;
  void Paint(UiPainter& painter) override;

 private:
  struct Placed {
    Rect local;
    Rect uv;
    int page;
    Color color;
  };
  struct Lines {
    std::vector<std::vector<StyledChar>> lines;
    std::vector<float> widths;  ///< pixels
    bool fits = true;
  };
  /// Lines no wider than `maxWidth` pixels, measured as the text lays out at
  /// `size`: with the advances of the reference screen, scaled, so that a text
  /// breaks in the same places at every screen size. Widths are in pixels.
  Lines Wrap(const std::vector<StyledChar>& chars, int size, float maxWidth) const;
  /// Pixels of a line as drawn at `pixelSize`.
  static float DrawnWidth(std::span<const StyledChar> line, int pixelSize);
  int PixelSize(int size) const;

  struct Measured {
    std::string text;
    int pixelSize = -1;
    float wrapWidth = 0;
    float lineSpacing = 0;
    bool rich = false;
    Vec2 size{0};
  };
  mutable Measured measured_;
  mutable int measuredPass_ = -1;  ///< layouts ask again and again while nothing changes

  std::string text_;
  int fontSize_ = 24;
  float lineSpacing_ = 1;
  TextAnchor alignment_ = TextAnchor::kUpperLeft;
  HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::kWrap;
  VerticalOverflow verticalOverflow_ = VerticalOverflow::kTruncate;
  bool richText_ = true;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;

  float pixelsPerUnit_ = 1;
  int shownSize_ = 0;
  std::vector<float> lineWidths_;
  Vec2 extent_{0};
  std::vector<Placed> placed_;
};

}  // namespace tipper
