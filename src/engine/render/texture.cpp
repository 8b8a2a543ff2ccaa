/*
 * Loads pictures once per path and options, holds their pixels in memory and lets them go again.
 * Load remembers successes and failures in a cache and records the path, which later allows
 * ReleasePixels to drop the pixels and image() to fetch them back from the file. Update and
 * UpdateRegion change the pixels and raise the revision. Handles to GPU objects are only stored
 * here and given up in the destructor.
 */
#include "engine/render/texture.h"

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/gpu_release.h"
#include "engine/scene/engine.h"

namespace tipper {

namespace {

struct TextureCache {
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> loaded;
  std::set<std::string, std::less<>> failed;
};

AppStatic<TextureCache> cache;

// The options are part of the key, so one picture asked for in two ways is two textures.
// Icon/coin.png with the default options gives "Icon/coin.png|100".
std::string CacheKey(std::string_view path, const TextureOptions& options) {
  return fmt::format("{}|{}{}{}", path, static_cast<int>(options.filter),
                     static_cast<int>(options.wrap), options.mipmaps ? 1 : 0);
}

}  // namespace

Texture::~Texture() {
  if (gpuHandle) ReleaseGpuObject(GpuObject::kTexture, gpuHandle, gpuGeneration);
  if (gpuFramebuffer) ReleaseGpuObject(GpuObject::kFramebuffer, gpuFramebuffer, gpuGeneration);
  if (gpuDepth) ReleaseGpuObject(GpuObject::kRenderbuffer, gpuDepth, gpuGeneration);
}

std::shared_ptr<Texture> Texture::FromImage(Image image, TextureOptions options) {
  auto texture = std::make_shared<Texture>();
  texture->image_ = std::move(image);
  texture->options_ = options;
  return texture;
}

std::shared_ptr<Texture> Texture::Load(std::string_view assetPath, TextureOptions options) {
  TextureCache& textures = *cache;
  const std::string key = CacheKey(assetPath, options);
  if (auto it = textures.loaded.find(key); it != textures.loaded.end()) return it->second;
  // A key that failed once returns null from then on without touching the file.
  if (textures.failed.contains(key)) return nullptr;

  std::optional<std::vector<unsigned char>> bytes;
  if (Engine::Exists()) bytes = Engine::Get().assets().ReadBytes(assetPath);
  std::string error = "missing";
  std::optional<Image> image;
  if (bytes) image = DecodeImage(*bytes, &error);
  if (!image) {
    Log::Error("Texture {}: {}", assetPath, error);
    textures.failed.insert(key);
    return nullptr;
  }
  auto texture = FromImage(std::move(*image), options);
  texture->path_ = std::string(assetPath);
  textures.loaded.emplace(key, texture);
  return texture;
}

const Image& Texture::image() const {
  if (pixelsReleased_) {
    // Cleared before reading, so a failed read is tried and logged once; the size then stays but
    // rgba is empty.
    pixelsReleased_ = false;
    std::optional<std::vector<unsigned char>> bytes;
    if (Engine::Exists()) bytes = Engine::Get().assets().ReadBytes(path_);
    std::optional<Image> read = bytes ? DecodeImage(*bytes, nullptr) : std::nullopt;
    // A file whose size has changed is refused, since width() and height() went on reporting the
    // old size meanwhile.
    if (read && read->width == image_.width && read->height == image_.height) {
      image_ = std::move(*read);
    } else {
      Log::Error("Texture {}: cannot be read again", path_);
    }
  }
  return image_;
}

void Texture::ReleasePixels() {
  if (path_.empty() || renderTarget_ || image_.rgba.empty()) return;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(image_.rgba);
  pixelsReleased_ = true;
}

size_t Texture::ReleaseUnused() {
  // A count of 1 means the cache is the only holder.
  return std::erase_if(cache->loaded,
                       [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height) {
  auto texture = std::make_shared<Texture>();
  texture->image_.width = std::max(1, width);
  texture->image_.height = std::max(1, height);
  texture->renderTarget_ = true;
  return texture;
}

void Texture::Update(Image image) {
  image_ = std::move(image);
  pixelsReleased_ = false;
  ++revision_;
}

void Texture::UpdateRegion(int x, int y, const Image& pixels) {
  if (renderTarget_) return;
  image();  // the pixels again, if they were let go
  for (int row = 0; row < pixels.height; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= image_.height) continue;
    for (int col = 0; col < pixels.width; ++col) {
      // Pixels that fall outside the texture are skipped: with x = -2, columns 0 and 1 are dropped
      // and column 2 lands at 0.
      const int tx = x + col;
      if (tx < 0 || tx >= image_.width) continue;
      const uint8_t* from = pixels.rgba.data() + (size_t(row) * pixels.width + col) * 4;
      uint8_t* to = image_.rgba.data() + (size_t(ty) * image_.width + tx) * 4;
      std::copy(from, from + 4, to);
    }
  }
  ++revision_;
}

}  // namespace tipper
