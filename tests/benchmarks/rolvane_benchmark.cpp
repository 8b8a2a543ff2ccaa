/*
 * Measures one frame of scrolling a very long list, on a scene of canvas, list and inactive cell
 * template built by hand on a bare Runtime. NumberedListSource supplies the rows of the Rolvane,
 * and the frame lambda runs the runtime's phases in order before the canvases refresh. Each timed
 * pass moves the scroll position and runs one such frame.
 */
#include <benchmark/benchmark.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_module.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/scene/screen.h"
#include "game/ui/lists/numbered_list_source.h"
#include "game/ui/ui_types.h"

namespace tipper {
namespace {

constexpr int kRows = 10000;
constexpr float kRowSize = 60;
constexpr float kStep = 37;  ///< canvas units a frame: a brisk fling

// One frame of scrolling a list of 10,000 rows: the move, the shown range,
// cells parked and reused, and the canvas laid out again.
void RolvaneScrollStep(benchmark::State& state) {
  Runtime runtime;
  RegisterCanvasTypes(runtime.types());
  RegisterUiTypes(runtime.types());
  runtime.CreateScene("bench", 0);
  runtime.SetActiveScene(runtime.scenes().front());
  Screen::SetSize({1280, 720});
  SceneObject& root = SceneObject::Create("Canvas");
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>();
  root.AddComponent<CanvasScaler>();
  SceneObject& templates = SceneObject::Create("Templates", &root);
  templates.AddComponent<RectTransform>();
  templates.SetActive(false);
  SceneObject& cell = SceneObject::Create("Cell", &templates);
  cell.AddComponent<RectTransform>();
  auto& view = cell.AddComponent<NumberedCellView>();
  SceneObject& listObject = SceneObject::Create("List", &root);
  listObject.AddComponent<RectTransform>().SetSizeDelta({400, 560});
  SceneObject& content = SceneObject::Create("Content", &listObject);
  content.AddComponent<RectTransform>();
  listObject.AddComponent<ScrollRect>().content = content.GetComponent<RectTransform>();
  auto& list = listObject.AddComponent<Rolvane>();
  auto& source = listObject.AddComponent<NumberedListSource>();
  // Filled in before the first frame, so that the components start with the list already wired up.
  source.list = &list;
  source.cellTemplate = &view;
  source.count = kRows;
  source.cellSize = kRowSize;
  auto frame = [&] {
    runtime.clock().BeginFrame(1.0 / 60);
    runtime.RunStarts();
    runtime.RunFrameHooks();
    runtime.RunLateHooks();
    for (Canvas* c : Canvas::RootsInDrawOrder()) c->Refresh();
  };
  // Untimed, to keep first-time set-up out of the measurement.
  frame();
  frame();
  float position = 0;
  // 600,000 units of rows less 600, slightly more than the list's height of 560, so the position
  // stays within the content. At 37 a frame it wraps after about 16,200 frames.
  const float end = kRows * kRowSize - 600;
  for (auto _ : state) {
    position += kStep;
    if (position > end) position = 0;
    list.SetScrollPosition(position);
    frame();
  }
  state.counters["cells"] = list.activeCellViews().Count;
}
BENCHMARK(RolvaneScrollStep);

}  // namespace
}  // namespace tipper
