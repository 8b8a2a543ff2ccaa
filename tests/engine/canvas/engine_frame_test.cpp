#include <gtest/gtest.h>

#include <filesystem>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_module.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/selectable.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"

namespace tipper {
namespace {

/// Counts the frames on which a click had arrived before its frame hook ran.
class ClickWatcher : public Component {
 public:
  static void Describe(Type<ClickWatcher>&) {}
  void OnFrame() override { seenInFrame = clicks; }
  int clicks = 0;
  int seenInFrame = 0;
};

TEST(CanvasInEngine, TapsArriveBeforeFrameHooksAndLayoutFollowsLateHooks) {
  Engine engine({.assetRoots = {std::filesystem::temp_directory_path()}});
  RegisterCanvasTypes(engine.runtime().types());
  engine.runtime().types().Register<ClickWatcher>("ClickWatcher");
  InstallCanvas(engine);
  engine.runtime().SetActiveScene(&engine.runtime().CreateScene("menu", 0));
  SetCanvasScreenSize({1280, 720});

  SceneObject& root = SceneObject::Create("Canvas");
  root.AddComponent<Canvas>();
  SceneObject& play = SceneObject::Create("Play", &root);
  play.AddComponent<UiImage>();
  auto& watcher = play.AddComponent<ClickWatcher>();
  play.AddComponent<Button>().onClick.AddListener([&watcher] { ++watcher.clicks; });
  engine.Step(1.0 / 60);
  auto& rt = static_cast<RectTransform&>(play.transform());
  EXPECT_EQ(rt.screenRect(), (Rect{590, 310, 100, 100}));

  PointerInput down, up;
  down.fingers = {{0, {640, 360}, true}};
  up.fingers = {{0, {640, 360}, false}};
  UiEvents::Get().Feed(down);
  engine.Step(1.0 / 60);
  UiEvents::Get().Feed(up);
  engine.Step(1.0 / 60);
  EXPECT_EQ(watcher.clicks, 1);
  EXPECT_EQ(watcher.seenInFrame, 1);

  // A move made between frames shows after the next one.
  rt.SetAnchoredPosition({100, 0});
  engine.Step(1.0 / 60);
  EXPECT_EQ(rt.screenRect().x, 690);
}

TEST(CanvasInEngine, TheInputModulesFingersAndKeysReachTheControls) {
  Engine engine({.assetRoots = {std::filesystem::temp_directory_path()}});
  RegisterCanvasTypes(engine.runtime().types());
  Input input(engine);
  InstallCanvas(engine);
  engine.runtime().SetActiveScene(&engine.runtime().CreateScene("menu", 0));
  input.Push(ResizeEvent{{1920, 1080}});

  SceneObject& root = SceneObject::Create("Canvas");
  root.AddComponent<CanvasScaler>();
  SceneObject& play = SceneObject::Create("Play", &root);
  play.AddComponent<UiImage>();
  int clicks = 0;
  play.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
  play.AddComponent<KeyPress>().keys = {"Return"};
  engine.Step(1.0 / 60);
  EXPECT_EQ(static_cast<RectTransform&>(play.transform()).screenRect(), (Rect{885, 465, 150, 150}));

  input.Push(PointerEvent{PointerAction::kDown, PointerSource::kMouse, 0, {960, 540}});
  engine.Step(1.0 / 60);
  input.Push(PointerEvent{PointerAction::kUp, PointerSource::kMouse, 0, {960, 540}});
  engine.Step(1.0 / 60);
  EXPECT_EQ(clicks, 1);

  input.Push(KeyEvent{"Return", true});
  engine.Step(1.0 / 60);
  input.Push(KeyEvent{"Return", false});
  engine.Step(1.0 / 60);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace tipper
