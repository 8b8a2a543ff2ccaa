#include <benchmark/benchmark.h>

#include <string>

#include "engine/canvas/canvas_module.h"
#include "engine/canvas/graphic.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "engine/tween/tweens.h"
#include "game/foundation/foundation_types.h"
#include "game/ui/tweens/panel_tween.h"
#include "game/ui/tweens/ui_tween.h"
#include "game/ui/ui_types.h"

namespace tipper {
namespace {

constexpr int kScreenObjects = 2000;  ///< a busy garage screen
constexpr int kTweensPerName = 4;
constexpr int kNames = 50;
constexpr int kTweenRoom = 4096;

/// A screen of plain UI objects with named tweens on some of them: what a
/// show by name costs, found afresh (the named tween) or through the
/// registry of enabled ones (the panel tween).
class UiScreen {
 public:
  UiScreen() : engine_({}) {
    TypeRegistry& types = engine_.runtime().types();
    RegisterSceneTypes(types);
    RegisterCanvasTypes(types);
    RegisterUiTypes(types);
    RegisterFoundationTypes(types);
    InstallTweens(engine_);
    // Each show starts a tween and two delayed calls; room for a few screens' worth.
    Tweens::SetCapacity(kTweenRoom, kTweenRoom / 10);
    engine_.runtime().CreateScene("Screen", 0);
    engine_.runtime().SetActiveScene(engine_.runtime().scenes().front());
    SceneObject& canvas = SceneObject::Create("Canvas");
    for (int i = 0; i < kScreenObjects; ++i) {
      SceneObject& o = SceneObject::Create("Item", &canvas);
      o.AddComponent<UiImage>();
      if (i < kNames * kTweensPerName) {
        const std::string name = "Name" + std::to_string(i % kNames);
        auto& named = o.AddComponent<UITween>();
        named.tweenName = name;
        auto& panel = o.AddComponent<Velmora::Widget::UITween>();
        panel.tweenName = name;
      }
    }
  }
  /// Ends what the shows started, out of the timing: killed tweens are freed
  /// by the next frame.
  void Clear(benchmark::State& state) {
    state.PauseTiming();
    Tweens::KillAll();
    engine_.Step(1.0 / 60);
    state.ResumeTiming();
  }

 private:
  Engine engine_;
};

void BM_NamedTweenShownBySearch(benchmark::State& state) {
  UiScreen screen;
  int i = 0;
  for (auto _ : state) {
    UITween::ShowTween("Name" + std::to_string(i++ % kNames));
    if (i % kNames == 0) screen.Clear(state);
  }
}
BENCHMARK(BM_NamedTweenShownBySearch);

void BM_PanelTweenShownThroughTheRegistry(benchmark::State& state) {
  UiScreen screen;
  int i = 0;
  for (auto _ : state) {
    Velmora::Widget::UITween::ShowTween("Name" + std::to_string(i++ % kNames), true);
    if (i % kNames == 0) screen.Clear(state);
  }
}
BENCHMARK(BM_PanelTweenShownThroughTheRegistry);

}  // namespace
}  // namespace tipper
