/*
 * Runs the canvas inside a real Engine, so that pointer events, component frame hooks and layout
 * happen in the order that one Step gives them. Each test registers the canvas types, installs the
 * canvas and makes a scene active before it creates objects, because SceneObject::Create is not
 * told which scene to use. Input then goes in directly through UiEvents::Feed or as events pushed
 * to an Input module, and its effect is checked after further steps. Screen positions are pixels
 * counted down from the top left, while anchored positions grow upwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_module.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/screen_report.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/screen.h"

namespace tipper {
namespace {

/// Counts the frames on which a click had arrived before its frame hook ran.
class ClickWatcher : public Component {
 public:
  static void Describe(Type<ClickWatcher>&) {}
  // Copies the running count, so seenInFrame stays behind clicks if a click lands after this hook
  // within the same step.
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
  Screen::SetSize({1280, 720});

  SceneObject& root = SceneObject::Create("Canvas");
  root.AddComponent<Canvas>();
  SceneObject& play = SceneObject::Create("Play", &root);
  play.AddComponent<UiImage>();
  auto& watcher = play.AddComponent<ClickWatcher>();
  // The listener writes into the component through a reference, which holds because the watcher
  // sits on the same object as the button.
  play.AddComponent<Button>().onClick.AddListener([&watcher] { ++watcher.clicks; });
  engine.Step(1.0 / 60);
  auto& rt = static_cast<RectTransform&>(play.transform());
  // Without a CanvasScaler one unit is one pixel: the default 100 by 100 rectangle centred at
  // (640, 360) starts at 640 - 50 = 590 and 360 - 50 = 310.
  EXPECT_EQ(rt.screenRect(), (Rect{590, 310, 100, 100}));

  PointerInput down, up;
  // A tap is a press and a lift at one point, fed before separate steps. The point is the middle
  // of the button.
  down.fingers = {{0, {640, 360}, true}};
  up.fingers = {{0, {640, 360}, false}};
  UiEvents::Get().Feed(down);
  engine.Step(1.0 / 60);
  UiEvents::Get().Feed(up);
  engine.Step(1.0 / 60);
  EXPECT_EQ(watcher.clicks, 1);
  // Were events dispatched after the frame hooks, the hook in the step of the lift would have
  // copied 0.
  EXPECT_EQ(watcher.seenInFrame, 1);

  // A move made between frames shows after the next one.
  rt.SetAnchoredPosition({100, 0});
  engine.Step(1.0 / 60);
  // 590 + 100: the new position was laid out within that single step.
  EXPECT_EQ(rt.screenRect().x, 690);
}

TEST(CanvasInEngine, TheInputModulesFingersAndKeysReachTheControls) {
  Engine engine({.assetRoots = {std::filesystem::temp_directory_path()}});
  RegisterCanvasTypes(engine.runtime().types());
  Input input(engine);
  InstallCanvas(engine);
  engine.runtime().SetActiveScene(&engine.runtime().CreateScene("menu", 0));
  // The size arrives as an event here, so the canvas sees it only if the input module passes it
  // on.
  input.Push(ResizeEvent{{1920, 1080}});

  SceneObject& root = SceneObject::Create("Canvas");
  root.AddComponent<CanvasScaler>();
  SceneObject& play = SceneObject::Create("Play", &root);
  play.AddComponent<UiImage>();
  int clicks = 0;
  play.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
  play.AddComponent<KeyPress>().keys = {"Return"};
  engine.Step(1.0 / 60);
  // 1920 / 1280 and 1080 / 720 are both 1.5, so 100 units become 150 pixels, starting at 960 - 75
  // = 885 and 540 - 75 = 465.
  EXPECT_EQ(static_cast<RectTransform&>(play.transform()).screenRect(), (Rect{885, 465, 150, 150}));

  // Pointer positions are screen pixels, not canvas units, so the middle of this larger screen is
  // (960, 540).
  input.Push(PointerEvent{PointerAction::kDown, PointerSource::kMouse, 0, {960, 540}});
  engine.Step(1.0 / 60);
  input.Push(PointerEvent{PointerAction::kUp, PointerSource::kMouse, 0, {960, 540}});
  engine.Step(1.0 / 60);
  EXPECT_EQ(clicks, 1);

  // The key adds its click to the one from the mouse, hence a total of 2 once it is released.
  input.Push(KeyEvent{"Return", true});
  engine.Step(1.0 / 60);
  input.Push(KeyEvent{"Return", false});
  engine.Step(1.0 / 60);
  EXPECT_EQ(clicks, 2);
}

TEST(CanvasInEngine, ADragShorterThanAFrameScrollsInsteadOfTapping) {
  Engine engine({.assetRoots = {std::filesystem::temp_directory_path()}});
  RegisterCanvasTypes(engine.runtime().types());
  Input input(engine);
  InstallCanvas(engine);
  engine.runtime().SetActiveScene(&engine.runtime().CreateScene("menu", 0));
  Screen::SetSize({1280, 720});

  // A list the height of the screen, its button under the middle.
  SceneObject& root = SceneObject::Create("Canvas");
  root.AddComponent<CanvasScaler>();
  SceneObject& view = SceneObject::Create("View", &root);
  auto& viewRect = view.AddComponent<RectTransform>();
  viewRect.SetSizeDelta({400, 720});
  view.AddComponent<UiImage>();
  SceneObject& content = SceneObject::Create("Content", &view);
  auto& contentRect = content.AddComponent<RectTransform>();
  contentRect.SetSizeDelta({400, 2000});
  // Anchors and pivot at the top edge make anchoredPosition.y the distance scrolled: 0 shows the
  // top of the list, and a larger value moves the content up.
  contentRect.SetAnchorMin({0.5f, 1});
  contentRect.SetAnchorMax({0.5f, 1});
  contentRect.SetPivot({0.5f, 1});
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.content = &contentRect;
  scroll.horizontal = false;
  SceneObject& row = SceneObject::Create("Row", &content);
  row.AddComponent<RectTransform>().SetSizeDelta({400, 2000});
  row.AddComponent<UiImage>();
  int clicks = 0;
  row.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
  engine.Step(1.0 / 60);

  // A flick that starts and ends between two frames.
  for (float y : {360.0f, 330.0f, 280.0f, 200.0f}) {
    // The comparison is exact because the loop variable holds the same literal; only the first
    // point is a press.
    const auto action = y == 360.0f ? PointerAction::kDown : PointerAction::kMove;
    input.Push(PointerEvent{action, PointerSource::kMouse, 0, {640, y}});
  }
  input.Push(PointerEvent{PointerAction::kUp, PointerSource::kMouse, 0, {640, 200}});
  // All five events are already queued before the first of these steps. Checking after several
  // steps leaves open on which one the scrolling shows.
  for (int frame = 0; frame < 4; ++frame) engine.Step(1.0 / 60);
  EXPECT_EQ(clicks, 0);
  // The finger travels 360 - 200 = 160 pixels up. The bound is looser than that and asks only for
  // a real scroll.
  EXPECT_GT(contentRect.anchoredPosition().y, 100) << "the list followed the finger up";
}

TEST(CanvasInEngine, AScreenWrittenAsDataLoadsLaysOutAndLists) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directory.
  std::filesystem::path assets =
      std::filesystem::temp_directory_path() / ("canvas_data_" + std::to_string(::getpid()));
  std::filesystem::create_directories(assets / "UI");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the template is loaded.
  std::ofstream(assets / "UI" / "Dialog.json") << R"({
    "name": "Dialog",
    "components": {"RectTransform": {}, "Canvas": {"sortOrder": 5},
                   "CanvasScaler": {"matchWidthOrHeight": 1}},
    "children": [{
      "name": "Panel",
      "components": {
        "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -100]},
        "Image": {"color": [0.1, 0.1, 0.1, 0.9]},
        "VerticalLayoutGroup": {"spacing": 8, "padding": {"left": 10, "top": 10},
                                "childForceExpandHeight": false}},
      "children": [
        {"name": "Ok",
         "components": {"RectTransform": {}, "Image": {}, "LayoutElement": {"preferredHeight": 60},
                        "Button": {"onClick": [{"target": "..", "call": "Image.SetNativeSize"}]}},
         "children": [{"name": "Label", "components": {"RectTransform": {"anchorMin": [0, 0],
                        "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                        "Text": {"text": "<color=yellow>OK</color>", "alignment": "MiddleCenter"}}}]},
        {"name": "Crank",
         "components": {"RectTransform": {}, "Image": {}, "LayoutElement": {"preferredHeight": 40},
                        "Slider": {"value": 50, "maxValue": 100}}}
      ]
    }]
  })";
  {
    // The engine lives in an inner scope so that it is gone before the asset directory is removed.
    Engine engine({.assetRoots = {assets}});
    RegisterCanvasTypes(engine.runtime().types());
    InstallCanvas(engine);
    engine.runtime().SetActiveScene(&engine.runtime().CreateScene("menu", 0));
    Screen::SetSize({1280, 720});
    SceneObject* dialog = engine.templates().Instantiate("UI/Dialog");
    ASSERT_NE(dialog, nullptr);
    // Comparing with an empty list, rather than checking its size, prints the problems themselves
    // when the test fails.
    EXPECT_EQ(engine.templates().problems(), std::vector<std::string>{});
    engine.Step(1.0 / 60);
    EXPECT_EQ(dialog->GetComponent<Canvas>()->sortOrder(), 5);
    SceneObject* ok = dialog->FindChild("Panel/Ok");
    ASSERT_NE(ok, nullptr);
    // The panel is the screen less 100 each way, 1180 by 620 at (50, 50). Padding of 10 on the
    // left and top puts the button at (60, 60); with none on the right its width is 1180 - 10 =
    // 1170, and its height is the preferred 60.
    EXPECT_EQ(static_cast<RectTransform&>(ok->transform()).screenRect(), (Rect{60, 60, 1170, 60}));
    EXPECT_EQ(dialog->FindChild("Panel/Crank")->GetComponent<Slider>()->value(), 50);

    ScreenReport report = ReportScreen();
    // The colour markup is not part of the reported text.
    ASSERT_EQ(report.texts.size(), 1u);
    EXPECT_EQ(report.texts[0].text, "OK");
    // The button and the slider both count as controls, in the order of the children.
    ASSERT_EQ(report.controls.size(), 2u);
    EXPECT_EQ(report.controls[0].path, "Dialog/Panel/Ok");
    EXPECT_EQ(report.controls[0].calls, std::vector<std::string>{"Image.SetNativeSize"});
  }
  std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace tipper
