/*
 * Rasterises characters through FreeType into shared atlas textures and decodes the UTF-8 text
 * they come from. A lookup picks the first face that has the character, sets its pixel size, loads
 * the glyph, and for drawing has Place find room on a page before the pixels are uploaded. Glyphs
 * and advances are cached by character and size, failures included. The faces are shared by all
 * sizes, so a size has to be set before each load or metrics read.
 */
#include "engine/canvas/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace tipper {

namespace {

struct FontFile {
  const char* path;
  int faceIndex;
};
// The bold typeface first; the fallback's face 2 is its simplified Chinese cut.
constexpr FontFile kFontFiles[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2},
};
constexpr int kGlyphPadding = 1;  ///< pixels between glyphs in a page
constexpr float kFixed = 64.0f;   ///< FreeType's 26.6 fixed point
/// Side of the covered block at the first page's corner, pixels.
constexpr int kSolidSide = 4;

AppStatic<std::shared_ptr<FontCache>> gFontCache;

// Size in the upper 32 bits, character in the lower: 'A' (65) at size 2 gives 2 * 2^32 + 65 =
// 8589934657, so no two pairs collide.
uint64_t Key(char32_t c, int size) { return (static_cast<uint64_t>(size) << 32) | c; }

}  // namespace

struct FontCache::Library {
  FT_Library handle = nullptr;
  ~Library() {
    if (handle) FT_Done_FreeType(handle);
  }
};

struct FontCache::Face {
  FT_Face handle = nullptr;
  int size = 0;
  ~Face() {
    if (handle) FT_Done_Face(handle);
  }
  void SetSize(int pixels) {
    // Remembers the last size to skip FreeType's work when consecutive requests share one.
    if (size == pixels) return;
    FT_Set_Pixel_Sizes(handle, 0, static_cast<FT_UInt>(pixels));
    size = pixels;
  }
};

FontCache& FontCache::Get() {
  std::shared_ptr<FontCache>& cache = gFontCache.get();
  if (!cache) cache = std::make_shared<FontCache>();
  return *cache;
}

FontCache::FontCache() : library_(std::make_unique<Library>()) {
  if (FT_Init_FreeType(&library_->handle) != 0) {
    Log::Error("FreeType did not start: text will not show");
    library_->handle = nullptr;
    return;
  }
  // A file that fails to load is skipped and the next moves up, so the first face may be the
  // fallback. With none loaded, ready() is false.
  for (const FontFile& file : kFontFiles) {
    auto face = std::make_unique<Face>();
    if (FT_New_Face(library_->handle, file.path, file.faceIndex, &face->handle) != 0) {
      Log::Error("font {} did not load", file.path);
      // Null tells the Face destructor that there is nothing to release.
      face->handle = nullptr;
      continue;
    }
    faces_.push_back(std::move(face));
  }
}

FontCache::~FontCache() {
  faces_.clear();  // before the library they belong to
}

bool FontCache::ready() const { return !faces_.empty(); }

FontCache::Face* FontCache::FaceFor(char32_t c) {
  for (auto& face : faces_) {
    // Index 0 is FreeType's missing glyph, so the search goes on to the next face.
    if (FT_Get_Char_Index(face->handle, c) != 0) return face.get();
  }
  return nullptr;
}

FontCache::Metrics FontCache::LineMetrics(int pixelSize) {
  if (faces_.empty()) return {};
  // Line metrics come from the first face even for text whose characters the fallback supplies,
  // which keeps line height independent of content.
  Face& face = *faces_.front();
  face.SetSize(pixelSize);
  const FT_Size_Metrics& m = face.handle->size->metrics;
  return {m.ascender / kFixed, m.descender / kFixed, m.height / kFixed};
}

float FontCache::Advance(char32_t c, int pixelSize) {
  auto it = advances_.find(Key(c, pixelSize));
  if (it != advances_.end()) return it->second;
  float advance = 0;
  if (Face* face = FaceFor(c)) {
    face->SetSize(pixelSize);
    if (FT_Load_Char(face->handle, c, FT_LOAD_DEFAULT) == 0) {
      advance = face->handle->glyph->advance.x / kFixed;
    }
  }
  // Zero is stored for a character that no face has or that fails to load, so the search isn't
  // repeated.
  advances_[Key(c, pixelSize)] = advance;
  return advance;
}

// Packs glyphs left to right in rows as tall as their tallest glyph, on the last page only;
// earlier pages are not revisited. Returns false, leaving the outputs untouched, for a bitmap
// larger than a page.
bool FontCache::Place(int width, int height, int& page, int& x, int& y) {
  if (width + kGlyphPadding > kPageSize || height + kGlyphPadding > kPageSize) return false;
  if (pages_.empty() || [&] {
        Page& p = pages_.back();
        // The check also moves the cursor: at x 1000 a width of 30 needs 1031 of 1024 pixels, so a
        // new row starts below the current one. A new page is made only if the height doesn't fit
        // there either.
        if (p.x + width + kGlyphPadding > kPageSize) {
          p.x = 0;
          p.y += p.shelf + kGlyphPadding;
          p.shelf = 0;
        }
        return p.y + height + kGlyphPadding > kPageSize;
      }()) {
    Image blank;
    blank.width = blank.height = kPageSize;
    blank.rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    // Transparent white: only alpha carries coverage, so filtering at a glyph's edge brings in no
    // dark colour.
    for (size_t i = 0; i < blank.rgba.size(); i += 4)
      blank.rgba[i] = blank.rgba[i + 1] = blank.rgba[i + 2] = 255;
    int start = 0;
    if (pages_.empty()) {
      for (int y = 0; y < kSolidSide; ++y) {
        for (int x = 0; x < kSolidSide; ++x)
          blank.rgba[(static_cast<size_t>(y) * kPageSize + x) * 4 + 3] = 255;
      }
      // Glyphs on the first page start at x 5, clear of the solid block.
      start = kSolidSide + kGlyphPadding;
    }
    pages_.push_back({Texture::FromImage(std::move(blank)), start, 0, kSolidSide});
  }
  Page& p = pages_.back();
  page = static_cast<int>(pages_.size()) - 1;
  x = p.x;
  y = p.y;
  p.x += width + kGlyphPadding;
  p.shelf = std::max(p.shelf, height);
  return true;
}

const std::shared_ptr<Texture>& FontCache::solidPage() {
  if (pages_.empty()) {
    int page = 0, x = 0, y = 0;
    // An empty request forces the first page, with its solid block, into being before any glyph is
    // drawn.
    Place(0, 0, page, x, y);
  }
  return pages_.front().texture;
}

Rect FontCache::solidUv() const {
  // The block's middle: filtering there reads only covered pixels.
  constexpr float kMiddle = kSolidSide / 2.0f - 0.5f;
  return Rect{kMiddle / kPageSize, kMiddle / kPageSize, 1.0f / kPageSize, 1.0f / kPageSize};
}

const FontCache::Glyph& FontCache::GetGlyph(char32_t c, int pixelSize) {
  // The entry goes in before rasterising, so a failed glyph is remembered as not found. References
  // to unordered_map elements survive later insertions, so the returned one stays valid as the
  // cache grows.
  auto [it, inserted] = glyphs_.try_emplace(Key(c, pixelSize));
  Glyph& glyph = it->second;
  if (!inserted) return glyph;
  Face* face = FaceFor(c);
  if (!face) return glyph;
  face->SetSize(pixelSize);
  if (FT_Load_Char(face->handle, c, FT_LOAD_RENDER) != 0) return glyph;
  FT_GlyphSlot slot = face->handle->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.found = true;
  glyph.advance = slot->advance.x / kFixed;
  glyph.bearing = Vec2(slot->bitmap_left, slot->bitmap_top);
  glyph.size = Vec2(bitmap.width, bitmap.rows);
  // A space has an advance but no bitmap; its page stays -1 and it takes no atlas room.
  if (bitmap.width == 0 || bitmap.rows == 0) return glyph;
  int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
  int x = 0, y = 0;
  if (!Place(width, height, glyph.page, x, y)) {
    glyph.page = -1;
    return glyph;
  }
  Image pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      // Source rows are stepped by pitch, which can differ from the width. The copy is needed
      // because the next load on this face reuses the glyph slot.
      pixels.rgba[(static_cast<size_t>(row) * width + col) * 4 + 3] =
          bitmap.buffer[row * bitmap.pitch + col];
    }
  }
  pages_[glyph.page].texture->UpdateRegion(x, y, pixels);
  glyph.uv = Rect{static_cast<float>(x) / kPageSize, static_cast<float>(y) / kPageSize,
                  static_cast<float>(width) / kPageSize, static_cast<float>(height) / kPageSize};
  return glyph;
}

std::u32string DecodeUtf8(std::string_view text) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    int extra = byte < 0x80             ? 0
                : (byte & 0xE0) == 0xC0 ? 1
                : (byte & 0xF0) == 0xE0 ? 2
                : (byte & 0xF8) == 0xF0 ? 3
                                        : -1;
    // The last continuation byte must lie inside the text, so a sequence cut off at the end counts
    // as broken.
    bool ok = extra >= 0 && i + extra < text.size();
    // The mask keeps the lead byte's payload bits. For E4 BD A0 there are two extra bytes, the
    // mask is 0x0F and c starts at 4, then becomes 0x13D and finally 0x4F60.
    char32_t c = ok && extra > 0 ? byte & (0x3F >> extra) : byte;
    for (int k = 1; ok && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(kReplacement);
      // Skips one byte only, so a good character after a broken lead is kept: E4 41 gives U+FFFD
      // and then 'A'.
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

}  // namespace tipper
