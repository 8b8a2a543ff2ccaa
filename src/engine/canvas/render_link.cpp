// The renderer defines textures and the hand-over of draw lists. Until its
// definitions are in this tree, everything that links the canvas links against
// these, which keep pixels in memory, load no files and drop the lists (tests
// read them from the canvases). With the renderer's texture.cpp present this
// file compiles to nothing and should be deleted.
#if !__has_include("engine/render/texture.cpp")

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/render/ui_draw.h"

namespace tipper {

std::shared_ptr<Texture> Texture::FromImage(Image image, TextureOptions options) {
  auto texture = std::make_shared<Texture>();
  texture->image_ = std::move(image);
  texture->options_ = options;
  return texture;
}

std::shared_ptr<Texture> Texture::Load(std::string_view, TextureOptions) { return nullptr; }

void Texture::Update(Image image) {
  image_ = std::move(image);
  ++revision_;
}

void Texture::UpdateRegion(int x, int y, const Image& pixels) {
  for (int row = 0; row < pixels.height; ++row) {
    if (y + row < 0 || y + row >= image_.height) continue;
    for (int col = 0; col < pixels.width; ++col) {
      if (x + col < 0 || x + col >= image_.width) continue;
      size_t to = (static_cast<size_t>(y + row) * image_.width + x + col) * 4;
      size_t from = (static_cast<size_t>(row) * pixels.width + col) * 4;
      std::copy_n(&pixels.rgba[from], 4, &image_.rgba[to]);
    }
  }
  ++revision_;
}

void SubmitUi(const UiDrawList*, int) {}

}  // namespace tipper

#endif
