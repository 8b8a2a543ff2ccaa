#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/render/texture.h"

namespace tipper {

/// The game's one bold typeface, with a fallback that covers any UTF-8 text
/// (Chinese included), rasterised at the exact pixel sizes asked for into
/// atlas pages, so text is sharp at every size. Sizes are whole pixels.
class FontCache {
 public:
  /// Side of an atlas page, pixels.
  static constexpr int kPageSize = 1024;
  /// Sizes above this are drawn at this size, stretched.
  static constexpr int kMaxPixelSize = 400;

  struct Metrics {
    float ascender = 0;   ///< pixels above the baseline
    float descender = 0;  ///< pixels below it, negative
    float lineHeight = 0;
  };
  struct Glyph {
    bool found = false;  ///< neither font has it: drawn as nothing
    float advance = 0;   ///< pixels
    Vec2 bearing{0};     ///< left edge from the pen, top edge above the baseline
    Vec2 size{0};        ///< bitmap pixels
    int page = -1;       ///< -1: nothing to draw (a space)
    Rect uv;             ///< from the page's top left
  };

  /// The cache of the running app; made on first use.
  static FontCache& Get();
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// Whether the typeface loaded; without it text measures and draws as nothing.
  bool ready() const;
  Metrics LineMetrics(int pixelSize);
  /// Metrics only, nothing rasterised.
  float Advance(char32_t c, int pixelSize);
  /// Rasterises on first use.
  const Glyph& GetGlyph(char32_t c, int pixelSize);
  const std::shared_ptr<Texture>& page(int index) const { return pages_[index].texture; }
  /// A fully covered spot of the first page: plain colour drawn with the text
  /// shade, so untextured quads batch with the text around them.
  const std::shared_ptr<Texture>& solidPage();
  Rect solidUv() const;
  int pageCount() const { return static_cast<int>(pages_.size()); }

 private:
  struct Face;
  struct Page {
    std::shared_ptr<Texture> texture;
    int x = 0, y = 0, shelf = 0;  ///< packing cursor and current shelf height
  };
  Face* FaceFor(char32_t c);
  bool Place(int width, int height, int& page, int& x, int& y);

  struct Library;
  std::unique_ptr<Library> library_;
  std::vector<std::unique_ptr<Face>> faces_;
  std::vector<Page> pages_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, float> advances_;
};

/// Decodes UTF-8; a broken sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace tipper
