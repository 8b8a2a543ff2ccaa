/*
 * Decodes a picture's file on demand and keeps the result in its record until Dispose, with small
 * helpers for names and record equality.
 */
#include "game/screenshots/screenshot_data.h"

#include <span>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "platform/files.h"

namespace tipper::MobileScreenshot {

std::string ScreenshotData::shotFileName() const {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<Texture> ScreenshotData::Load() {
  // Without this early way out, each call would test the file again.
  if (sprite && sprite == tex) return sprite;
  if (path.empty() || !PathExists(path)) return nullptr;
  if (!tex) tex = LoadTextureByIO(path);
  // A failed decode leaves `tex` empty, so the next call tries the file again.
  if (!tex) return sprite;
  sprite = tex;
  return sprite;
}

std::shared_ptr<Texture> ScreenshotData::LoadTextureByIO(const std::string& path) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    Log::Error("screenshot: cannot read {}", path);
    return nullptr;
  }
  std::string error;
  std::optional<Image> image = DecodeImage(
      std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), &error);
  if (!image) {
    Log::Error("screenshot: {} does not decode: {}", path, error);
    return nullptr;
  }
  return Texture::FromImage(std::move(*image));
}

// Only this record's hold ends; the pixels live on while another shared pointer has them.
void ScreenshotData::Dispose() {
  tex.reset();
  sprite.reset();
}

// "a.b.C" gives "C".
std::string GetShortTypeName(const std::string& fullName) {
  size_t dot = fullName.rfind('.');
  return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

bool SameRecord(const ScreenshotData* a, const ScreenshotData* b) {
  if (!a || !b) return a == b;
  return *a == *b;
}

}  // namespace tipper::MobileScreenshot
