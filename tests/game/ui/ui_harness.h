#pragma once

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_module.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "engine/scene/assets.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "game/foundation/foundation_types.h"
#include "game/promotion/promotion_types.h"
#include "game/ui/ui_types.h"
#include "platform/memory_preferences.h"

namespace tipper::testing_support {

/// The UI's fixture folder: a panel table, panels with 0.2 s fades, the two
/// dialog templates, the curtain and a menu scene with a panel stack.
inline std::filesystem::path UiFixtures() {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return std::filesystem::path(root ? root : "tests/fixtures") / "ui";
}

/// A running engine with the canvas, tweens and the UI's types, on the menu
/// scene; frames of 1/60 s.
class UiGame {
 public:
  static constexpr double kFrame = 1.0 / 60;

  /// `withPackaged` adds the shipped assets behind the fixtures (for sounds).
  explicit UiGame(bool withPackaged = false)
      : engine_({.assetRoots =
                     withPackaged
                         ? std::vector<std::filesystem::path>{UiFixtures(), Assets::PackagedRoot()}
                         : std::vector<std::filesystem::path>{UiFixtures()}}) {
    SetPrefs(&prefs);
    TypeRegistry& types = engine_.runtime().types();
    RegisterSceneTypes(types);
    RegisterCanvasTypes(types);
    RegisterUiTypes(types);
    RegisterFoundationTypes(types);
    InstallTweens(engine_);
    InstallCanvas(engine_);
    engine_.scenes().LoadNow("Menu");
  }
  ~UiGame() { SetPrefs(nullptr); }
  UiGame(const UiGame&) = delete;
  UiGame& operator=(const UiGame&) = delete;

  Engine& engine() { return engine_; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Step(kFrame);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  MemoryPreferences prefs;

 private:
  Engine engine_;
};

/// An engine with tweens, the canvas and the game's UI types, one scene and
/// a root canvas at 1280x720. Frames run at 60 a second unless told otherwise.
class UiTest : public testing::Test {
 protected:
  UiTest() : engine_(Engine::Options{}) {
    SetPrefs(&prefs);
    TypeRegistry& types = engine_.runtime().types();
    RegisterCanvasTypes(types);
    RegisterFoundationTypes(types);
    RegisterPromotionTypes(types);
    RegisterUiTypes(types);
    InstallTweens(engine_);
    InstallCanvas(engine_);
    Runtime& runtime = engine_.runtime();
    runtime.SetActiveScene(&runtime.CreateScene("test", 0));
    Screen::SetSize({1280, 720});
    root = &SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
  }
  ~UiTest() override { SetPrefs(nullptr); }

  RectTransform& Element(const char* name, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent ? parent : root);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    return rt;
  }
  void Frames(int count, double seconds = 1.0 / 60) {
    for (int i = 0; i < count; ++i) engine_.Step(seconds);
  }
  /// Runs frames until `seconds` of real time have passed.
  void For(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  Runtime& runtime() { return engine_.runtime(); }

  MemoryPreferences prefs;
  SceneObject* root = nullptr;

 private:
  Engine engine_;
};

}  // namespace tipper::testing_support
