#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/maths.h"

namespace tipper {

/// Pixels in memory: 8-bit RGBA, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
};

/// The largest picture we agree to decode; a file declaring more is refused
/// before any memory is taken for it.
inline constexpr int kMaxImageSide = 8192;

/// PNG or JPEG, told apart by their first bytes. Nothing for a broken file, with
/// the reason in `error`.
std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, std::string* error = nullptr);
std::vector<uint8_t> EncodePng(const Image& image);
/// quality 1 to 100
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality = 90);

}  // namespace tipper
