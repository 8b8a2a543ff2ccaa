/*
 * Works out a reduced picture size for a screen, resamples pictures and lays a logo over them, all
 * on the processor. Scaling first finds, for each axis, which two source pixels to mix, then mixes
 * across and down. Combining places each logo pixel by an anchor rule that counts rows from the
 * bottom, clips it, and blends it into a copy. Sources are left untouched, and input that cannot
 * be used is logged or gives back a plain copy.
 */
#include "game/screenshots/texture_utility.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace tipper {

namespace {

/// The scale of a fitted picture is a multiple of this.
constexpr float kFitScaleStep = 0.05f;
/// Picture sides are multiples of this many pixels, as video encoders like.
constexpr int kSideMultiple = 8;

// The cast drops the fraction: 540 / 8 is 67.5, so 540 becomes 536. A side under 8 becomes 0.
int RoundDownToMultiple(float side) {
  return static_cast<int>(side / static_cast<float>(kSideMultiple)) * kSideMultiple;
}

/// One axis of a bilinear sample: the two source pixels and the weight of
/// the second, for target pixel i of `count` over a source side of `side`.
struct Tap {
  int first = 0;
  int second = 0;
  float weight = 0;
};

// The half pixel taken off can put the first sample below 0, hence the clamp. For i = 1 of 2 over
// a side of 4, f is 1.5: pixels 1 and 2, half each. At the far edge both taps are the last pixel,
// so no read leaves the source.
Tap TapAt(int i, int count, int side) {
  float f = static_cast<float>(i) / static_cast<float>(count) * static_cast<float>(side) - 0.5f;
  f = std::clamp(f, 0.0f, static_cast<float>(side - 1));
  Tap tap;
  tap.first = static_cast<int>(f);
  tap.second = std::min(tap.first + 1, side - 1);
  tap.weight = f - static_cast<float>(tap.first);
  return tap;
}

}  // namespace

IVec2 TextureUtility::GetFitScreenshotSize(Vec2 initSize, IVec2 screen) {
  float w = static_cast<float>(screen.x);
  float h = static_cast<float>(screen.y);
  // Only the longer sides are compared, so an upright screen and a wide `initSize` still match.
  float wanted = std::max(initSize.x, initSize.y);
  float longest = std::max(w, h);
  if (wanted <= 0 || longest <= 0) {
    Log::Error("screenshot: no size can be fitted to {}x{} for a screen of {}x{}", initSize.x,
               initSize.y, screen.x, screen.y);
    return {std::max(0, RoundDownToMultiple(w)), std::max(0, RoundDownToMultiple(h))};
  }
  // Pictures are never scaled up. For a wanted 1000 on a 1920x1080 screen, 0.52 holds 10 steps, so
  // the scale is 0.5 and 960x540 is rounded to 960x536.
  if (wanted < longest) {
    int steps = static_cast<int>(wanted / longest / kFitScaleStep);
    float scale = static_cast<float>(steps) * kFitScaleStep;
    w *= scale;
    h *= scale;
  }
  IVec2 fitted{RoundDownToMultiple(w), RoundDownToMultiple(h)};
  Log::Info("Screen Size ({}, {}), Target Size ({}, {})", screen.x, screen.y, fitted.x, fitted.y);
  return fitted;
}

Image TextureUtility::ScaleTexture(const Image& source, int targetWidth, int targetHeight) {
  if (source.empty() || targetWidth <= 0 || targetHeight <= 0) {
    Log::Error("screenshot: cannot scale a {}x{} picture to {}x{}; it is kept as it is",
               source.width, source.height, targetWidth, targetHeight);
    return source;
  }
  Image result;
  result.width = targetWidth;
  result.height = targetHeight;
  // The cast comes first so that the product is not worked out in int, where a large size could
  // overflow.
  result.rgba.resize(static_cast<size_t>(targetWidth) * targetHeight * 4);
  // The taps of each column are the same on every row: worked out once.
  std::vector<Tap> columns(static_cast<size_t>(targetWidth));
  for (int x = 0; x < targetWidth; ++x) columns[x] = TapAt(x, targetWidth, source.width);
  const size_t stride = static_cast<size_t>(source.width) * 4;
  uint8_t* out = result.rgba.data();
  for (int y = 0; y < targetHeight; ++y) {
    Tap row = TapAt(y, targetHeight, source.height);
    const uint8_t* top = source.rgba.data() + stride * row.first;
    const uint8_t* bottom = source.rgba.data() + stride * row.second;
    for (const Tap& column : columns) {
      const size_t a = static_cast<size_t>(column.first) * 4;
      const size_t b = static_cast<size_t>(column.second) * 4;
      for (size_t c = 0; c < 4; ++c) {
        // Bytes widen to int before the subtraction, so a falling step such as 10 - 250 stays
        // negative. The two rows are mixed across, then with each other, and the added 0.5 makes
        // the final cast round to the nearest value.
        float upper = top[a + c] + (top[b + c] - top[a + c]) * column.weight;
        float lower = bottom[a + c] + (bottom[b + c] - bottom[a + c]) * column.weight;
        *out++ = static_cast<uint8_t>(upper + (lower - upper) * row.weight + 0.5f);
      }
    }
  }
  return result;
}

// Fractions are cut off, so 99.9 becomes 99 and a side below 1 is refused as 0.
Image TextureUtility::ScaleTexture(const Image& source, Vec2 targetSize) {
  return ScaleTexture(source, static_cast<int>(targetSize.x), static_cast<int>(targetSize.y));
}

// The remainder by 3 picks the column and the quotient the row. For a 20x10 logo on 100x50, logo
// pixel (0, 0) lands at (0, 40) for anchor 0, (40, 20) for 4 and (80, 0) for 8.
void TextureUtility::GetIndex(int anchor, IVec2 small, IVec2 big, int smallX, int smallY, int& bigX,
                              int& bigY) {
  switch (anchor % 3) {
    case 0:
      bigX = smallX;
      break;
    case 1:
      bigX = smallX + (big.x - small.x) / 2;
      break;
    default:
      bigX = big.x - small.x + smallX;
      break;
  }
  switch (anchor / 3) {
    case 0:
      bigY = big.y - small.y + smallY;
      break;
    case 1:
      bigY = smallY + (big.y - small.y) / 2;
      break;
    default:
      bigY = smallY;
      break;
  }
}

Color TextureUtility::CaculateCombineColor(Color sourceColor, Color additionColor,
                                           float additionStrength) {
  // Clamped so that a `logoAlpha` above 1 cannot push the picture's share below zero.
  float s = std::clamp(additionStrength, 0.0f, 1.0f);
  return {additionColor.r * s + sourceColor.r * (1 - s),
          additionColor.g * s + sourceColor.g * (1 - s),
          additionColor.b * s + sourceColor.b * (1 - s), sourceColor.a};
}

Image TextureUtility::CombineTexture(const Image& source, const Image& logo, int logoAnchor,
                                     float logoAlpha) {
  if (logo.empty() || source.empty()) return source;
  if (logoAnchor < 0 || logoAnchor >= kLogoAnchorCount) {
    Log::Error("screenshot: logo anchor {} is not 0 to 8; the lower right is used", logoAnchor);
    logoAnchor = kLogoAnchorCount - 1;
  }
  Image result = source;
  const IVec2 small{logo.width, logo.height};
  const IVec2 big{source.width, source.height};
  for (int y = 0; y < logo.height; ++y) {
    for (int x = 0; x < logo.width; ++x) {
      int bigX = 0;
      int bigY = 0;
      GetIndex(logoAnchor, small, big, x, y, bigX, bigY);
      // A logo larger than the picture gives places outside it, which must be skipped before any
      // pixel is read or written.
      if (bigX < 0 || bigY < 0 || bigX >= big.x || bigY >= big.y) continue;
      // Rows from the bottom in the rule; rows from the top in memory.
      Color mark = logo.Pixel(x, logo.height - 1 - y);
      // Turns the place back into a memory row: in a picture 50 high, row 0 from the bottom is row
      // 49.
      int row = big.y - 1 - bigY;
      result.SetPixel(bigX, row,
                      CaculateCombineColor(source.Pixel(bigX, row), mark, mark.a * logoAlpha));
    }
  }
  return result;
}

}  // namespace tipper
