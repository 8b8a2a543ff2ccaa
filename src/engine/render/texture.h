#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/image.h"

namespace tipper {

enum class TextureFilter { kNearest, kLinear, kTrilinear };
enum class TextureWrap { kClamp, kRepeat };

struct TextureOptions {
  TextureFilter filter = TextureFilter::kLinear;
  TextureWrap wrap = TextureWrap::kClamp;
  bool mipmaps = false;
};

/// A picture the renderer can draw. Its pixels stay in memory until a GPU
/// context exists, so loading, layout and tests need no display; the renderer
/// uploads on first use and again after each Update.
class Texture {
 public:
  Texture() = default;
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> FromImage(Image image, TextureOptions options = {});
  /// A texture of an asset path ("Icon/coin.png"), shared by every user; null
  /// (its path logged once) when missing or corrupt.
  static std::shared_ptr<Texture> Load(std::string_view assetPath, TextureOptions options = {});
  /// Forgets the loaded textures nothing else holds, so their pixels and GPU
  /// copies are freed; the next Load reads the file again. Returns how many.
  static size_t ReleaseUnused();
  /// A texture a camera renders into.
  static std::shared_ptr<Texture> RenderTarget(int width, int height);

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  /// The pixels. A texture loaded from a file lets them go once the GPU has
  /// its own copy; asking for them then reads the file again.
  const Image& image() const;
  /// Lets go of the pixels of a texture loaded from a file (the GPU's copy
  /// is drawn); the size stays.
  void ReleasePixels();
  const TextureOptions& options() const { return options_; }
  const std::string& path() const { return path_; }
  bool isRenderTarget() const { return renderTarget_; }

  /// Replaces the pixels (or a rectangle of them: glyph atlases grow this way).
  void Update(Image image);
  void UpdateRegion(int x, int y, const Image& pixels);
  /// Bumped by every Update; the renderer re-uploads when it changes.
  uint32_t revision() const { return revision_; }

  /// The renderer's own handle; 0 until uploaded.
  uint32_t gpuHandle = 0;
  uint32_t gpuRevision = 0;
  /// Render targets: the framebuffer and depth buffer drawn into.
  uint32_t gpuFramebuffer = 0;
  uint32_t gpuDepth = 0;
  /// The GL device the handles belong to.
  uint32_t gpuGeneration = 0;

 private:
  mutable Image image_;
  mutable bool pixelsReleased_ = false;
  TextureOptions options_;
  std::string path_;
  bool renderTarget_ = false;
  uint32_t revision_ = 1;
};

}  // namespace tipper
