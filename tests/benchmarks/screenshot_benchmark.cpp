#include <benchmark/benchmark.h>

#include "engine/render/image.h"
#include "game/screenshots/texture_utility.h"

// What a capture costs in its frame on top of reading the screen: fitting a
// phone-shaped 2400x1080 picture to 1920x864, stamping the 240 px logo, and
// encoding the JPEG that is saved.

namespace tipper {
namespace {

Image Gradient(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.SetPixel(x, y, {x / float(width), y / float(height), 0.5f, 1});
    }
  }
  return image;
}

void BM_FitScreenshot(benchmark::State& state) {
  Image screen = Gradient(2400, 1080);
  for (auto _ : state) benchmark::DoNotOptimize(TextureUtility::ScaleTexture(screen, 1920, 864));
}
BENCHMARK(BM_FitScreenshot)->Unit(benchmark::kMillisecond);

void BM_StampLogo(benchmark::State& state) {
  Image picture = Gradient(1920, 864);
  Image logo = Gradient(240, 75);
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextureUtility::CombineTexture(picture, logo, 8, 0.9f));
  }
}
BENCHMARK(BM_StampLogo)->Unit(benchmark::kMillisecond);

void BM_EncodeScreenshotJpeg(benchmark::State& state) {
  Image picture = Gradient(1920, 864);
  for (auto _ : state) benchmark::DoNotOptimize(EncodeJpeg(picture, 100));
}
BENCHMARK(BM_EncodeScreenshotJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tipper
