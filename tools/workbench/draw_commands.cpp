#include <fstream>

#include "engine/render/image.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "workbench/command_table.h"
#include "workbench/workbench.h"

namespace tipper {

namespace {

/// The GL context pictures are drawn in, made at the first `shot`: everything
/// else runs without one.
std::unique_ptr<OffscreenContext>& Context() {
  static std::unique_ptr<OffscreenContext> context;
  return context;
}

Reply Shot(Workbench& bench, Words words) {
  // A real window draws every frame into its own context: read that one back.
  const bool windowed = bench.app().window() != nullptr;
  std::unique_ptr<OffscreenContext>& context = Context();
  IVec2 size{bench.options().width, bench.options().height};
  if (!windowed && (!context || context->size() != size)) {
    context = OffscreenContext::Create(size);
    if (!context) return Reply::Fail("no GL ES 3.0 context can be made for drawing");
    context->MakeCurrent();
  }
  // A game started again in this process has a renderer of its own.
  if (!windowed) bench.app().renderer().UseGpu();
  std::optional<Image> picture;
  bench.app().renderer().CaptureScreen([&picture](Image image) { picture = std::move(image); });
  bench.Frame();
  if (!picture || picture->empty()) return Reply::Fail("the frame was not drawn");
  std::vector<uint8_t> png = EncodePng(*picture);
  std::ofstream out(words[0], std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out) return Reply::Fail("cannot write " + words[0]);
  return Reply::Ok();
}

}  // namespace

void AddDrawCommands(CommandTable& table) { table.Add("shot", {"shot FILE", 1, 1, Shot}); }

}  // namespace tipper
