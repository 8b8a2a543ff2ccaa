/*
 * Checks which control receives a finger, tap or key, and what the screen report says can be
 * touched. Tests place controls around the middle of a 1280 by 720 screen, call Frame so that the
 * layout is current, and then send input through Tap or by passing the held fingers and keys to
 * Frame. Results are read from click counters, from the Pedal component's flag, or from the state
 * of the controls. Input describes what is held during a frame, so a finger or key that is no
 * longer listed counts as released.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/canvas/screen_report.h"

namespace tipper {
namespace {

using PointerTest = CanvasTest;

/// Counts what reaches it.
class Pedal : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  static void Describe(Type<Pedal>&) {}
  void OnPointerDown(PointerEventData&) override { held = true; }
  void OnPointerUp(PointerEventData&) override { held = false; }
  // Keeps only the latest of the two events, so a press and its release within one frame would
  // leave it false.
  bool held = false;
};

// Turns an element into a clickable button; the image gives it a surface that taps can hit. The
// listener holds a reference to the counter, so the variable must outlive the last tap sent to the
// button.
Button& MakeButton(PointerTest& t, RectTransform& rt, int& clicks) {
  rt.object().AddComponent<UiImage>();
  Button& button = rt.object().AddComponent<Button>();
  button.onClick.AddListener([&clicks] { ++clicks; });
  return button;
}

TEST_F(PointerTest, TapsReachOnlyWhatAPlayerCouldTouch) {
  int clicks = 0;
  RectTransform& rt = Element("Play", {200, 80});
  MakeButton(*this, rt, clicks);
  const Vec2 center{640, 360};

  // Each case changes the scene with cover, taps the middle of the button, and restores the scene
  // with uncover. Covers are created last under the root, so they are drawn over the button and
  // can be removed as the root's last child.
  struct Case {
    const char* what;
    std::function<void()> cover;
    std::function<void()> uncover;
    bool reaches;
  };
  const Case cases[] = {
      {"nothing over it", [] {}, [] {}, true},
      {"a transparent image over it",
       [&] {
         // Alpha only affects drawing; an invisible image still stops the tap.
         Panel("Glass", {400, 400}).SetAlpha(0);
       },
       [&] { DestroyImmediate(*root->children().back()); }, false},
      {"a panel that is not interactable",
       [&] {
         UiImage& p = Panel("Dialog", {400, 400});
         // A disabled dialog does not respond, but it still shields what lies beneath it.
         p.object().AddComponent<CanvasGroup>().SetInteractable(false);
       },
       [&] { DestroyImmediate(*root->children().back()); }, false},
      {"a panel that lets taps through",
       [&] {
         UiImage& p = Panel("Hint", {400, 400});
         // Turning off raycast blocking on a group removes its image from the hit test, unlike
         // turning off interaction.
         p.object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
       },
       [&] { DestroyImmediate(*root->children().back()); }, true},
      {"an image that is no raycast target",
       [&] {
         Panel("Shine", {400, 400}).SetRaycastTarget(false);
       },
       [&] { DestroyImmediate(*root->children().back()); }, true},
      {"a covering image of scale 0",
       [&] {
         Panel("Gone", {400, 400}).transform().SetLocalScale({0, 0, 0});
       },
       [&] { DestroyImmediate(*root->children().back()); }, true},
      {"its own group not interactable",
       [&] { rt.object().AddComponent<CanvasGroup>().SetInteractable(false); },
       [&] { DestroyImmediate(*rt.object().GetComponent<CanvasGroup>()); }, false},
      {"itself at scale 0",
       [&] {
         rt.SetLocalScale({0, 0, 0});
       },
       [&] {
         rt.SetLocalScale({1, 1, 1});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.cover();
    // Laid out before the tap, so that the cover has its place on screen when the hit is looked
    // for.
    Frame();
    // Reset for each case, since all of them tap the same button and share the counter.
    clicks = 0;
    Tap(center);
    EXPECT_EQ(clicks, c.reaches ? 1 : 0);
    c.uncover();
    Frame();
  }
}

TEST_F(PointerTest, SiblingOrderIsDrawOrderAndTapOrder) {
  int back = 0, front = 0;
  RectTransform& first = Element("Back", {200, 200});
  MakeButton(*this, first, back);
  RectTransform& second = Element("Front", {200, 200});
  MakeButton(*this, second, front);
  // Colours the first element so that its quad can be recognised in the draw list.
  first.object().GetComponent<UiImage>()->SetColor({1, 0, 0, 1});
  Frame();
  Tap({640, 360});
  EXPECT_EQ(front, 1);
  // The earlier sibling comes first in the list and is painted over by the later one, which also
  // took the tap.
  EXPECT_EQ(canvas->drawList().vertices.front().color, Color(1, 0, 0, 1));
  first.object().SetAsLastSibling();
  Frame();
  Tap({640, 360});
  EXPECT_EQ(back, 1);
  // As the last sibling it is now drawn last and takes the tap at the same point.
  EXPECT_EQ(canvas->drawList().vertices.back().color, Color(1, 0, 0, 1));
}

TEST_F(PointerTest, AnElementWithNoAreaTakesNoTaps) {
  int under = 0, empty = 0;
  MakeButton(*this, Element("Under", {200, 200}), under);
  MakeButton(*this, Element("Empty", {0, 0}), empty);
  Frame();
  Tap({100, 100});  // far from the empty one's point
  // The empty element is later in order and lies exactly here, yet the tap falls through to the
  // button below.
  Tap({640, 360});  // on it
  EXPECT_EQ(empty, 0);
  EXPECT_EQ(under, 1);
}

TEST_F(PointerTest, GroupsCoverTheirWholeSubtree) {
  UiImage& panel = Panel("Panel", {400, 400});
  auto& outer = panel.object().AddComponent<CanvasGroup>();
  outer.SetAlpha(0.5f);
  RectTransform& box = Element("Box", {300, 300}, &panel.object());
  auto& inner = box.object().AddComponent<CanvasGroup>();
  inner.SetAlpha(0.5f);
  int clicks = 0;
  Button& button = MakeButton(*this, Element("Ok", {100, 100}, &box.object()), clicks);
  Frame();
  // The last vertex belongs to the button's image, the deepest element. The alphas of both groups
  // multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(canvas->drawList().vertices.back().color.a, 0.25f);
  inner.ignoreParentGroups = true;
  inner.SetAlpha(0.75f);
  Frame();
  // Cut off from the panel's group, only the inner 0.75 counts; the product would have been 0.375.
  EXPECT_FLOAT_EQ(canvas->drawList().vertices.back().color.a, 0.75f);

  outer.SetInteractable(false);
  EXPECT_TRUE(button.IsInteractable());  // its group ignores the panel's
  inner.ignoreParentGroups = false;
  // The answer follows the group's flag at once, with no frame in between, whereas the button's
  // state is checked after one.
  EXPECT_FALSE(button.IsInteractable());
  Tap({640, 360});
  EXPECT_EQ(clicks, 0);
  Frame();
  EXPECT_EQ(button.state(), Selectable::State::kDisabled);
}

TEST_F(PointerTest, MasksHideWhatLiesOutsideThemFromTaps) {
  int clicks = 0;
  RectTransform& window = Element("Window", {200, 200});
  window.object().AddComponent<RectMask>();
  RectTransform& inside = Element("Row", {200, 60}, &window.object());
  inside.SetAnchoredPosition({0, 150});  // above the window: masked away
  MakeButton(*this, inside, clicks);
  Frame();
  // The window spans 260 to 460 down the screen. At 150 up, the row covers 180 to 240 and lies
  // wholly outside it.
  Tap({640, 360 - 150});
  EXPECT_EQ(clicks, 0);
  inside.SetAnchoredPosition({0, 50});
  Frame();
  // At 50 up, the row covers 280 to 340, inside the window, and the same button responds.
  Tap({640, 360 - 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, EachFingerOwnsWhatItPressedUntilItLifts) {
  runtime.types().Register<Pedal>("Pedal");
  RectTransform& gas = Element("Gas", {100, 100});
  gas.SetAnchoredPosition({400, 0});
  gas.object().AddComponent<UiImage>();
  Pedal& pedal = gas.object().AddComponent<Pedal>();
  int clicks = 0;
  RectTransform& horn = Element("Horn", {100, 100});
  horn.SetAnchoredPosition({-400, 0});
  MakeButton(*this, horn, clicks);
  // Offsets of 400 either way from the middle at 640 give the two centres.
  const Vec2 gasAt{1040, 360}, hornAt{240, 360};

  // Builds the complete set of fingers for one frame. Whoever is left out of the list has lifted.
  auto fingers = [](std::vector<FingerState> list) {
    PointerInput input;
    input.fingers = std::move(list);
    return input;
  };
  Frame(fingers({{1, gasAt, true}}));
  EXPECT_TRUE(pedal.held);
  // A second finger taps elsewhere; the first slides off its pedal and keeps it.
  Frame(fingers({{1, gasAt + Vec2(300, -200), true}, {2, hornAt, true}}));
  // Finger 2 lifts on the horn and clicks it, while finger 1 is far from its pedal and still owns
  // it.
  Frame(fingers({{1, gasAt + Vec2(300, -200), true}, {2, hornAt, false}}));
  EXPECT_TRUE(pedal.held);
  EXPECT_EQ(clicks, 1);
  // A finger pressing a pedal another finger owns gets nothing; lifting it leaves the pedal held.
  Frame(fingers({{1, gasAt, true}, {3, gasAt, true}}));
  // Finger 3 is gone from the list here. Its lift must not release a pedal that finger 1 holds.
  Frame(fingers({{1, gasAt, true}}));
  EXPECT_TRUE(pedal.held);
  EXPECT_TRUE(UiEvents::Get().IsHeld(gas.object()));
  Frame(fingers({}));
  EXPECT_FALSE(pedal.held);
}

TEST_F(PointerTest, AKeyPressesItsControlWhileHeldAndShowsItself) {
  runtime.types().Register<Pedal>("Pedal");
  RectTransform& gas = Element("Gas", {100, 100});
  gas.object().AddComponent<UiImage>();
  Pedal& pedal = gas.object().AddComponent<Pedal>();
  gas.object().AddComponent<KeyPress>().keys = {"W", "Up"};
  PointerInput held;
  // Holding one of the listed keys is enough, and it need not be the first.
  held.keysHeld = {"Up"};
  Frame(held);
  EXPECT_TRUE(pedal.held);
  Frame();
  EXPECT_FALSE(pedal.held);
  SceneObject* label = gas.object().FindChild("Key");
  ASSERT_NE(label, nullptr);
  // The caption sits in a child named Key and shows the first of the keys, not the one that was
  // pressed.
  EXPECT_EQ(label->GetComponent<Text>()->text(), "W");

  // Covered by a dialog, the key reaches nothing, as a finger would not.
  Panel("Dialog", {600, 600});
  // Gives the dialog its layout before the key is pressed, so that it already covers the control.
  Frame();
  Frame(held);
  EXPECT_FALSE(pedal.held);
}

TEST_F(PointerTest, AKeysCaptionStandsOutFromItsControl) {
  auto picture = [](Color color, float alpha) {
    Image pixels{4, 4, std::vector<uint8_t>(4 * 4 * 4)};
    for (int y = 0; y < 4; ++y) {
      // A frame of clear pixels round the picture, as a rounded button has.
      for (int x = 0; x < 4; ++x)
        pixels.SetPixel(x, y, {color.r, color.g, color.b, x == 0 ? 0 : alpha});
    }
    return Texture::FromImage(std::move(pixels));
  };
  struct Case {
    const char* name;
    Color tint;
    std::shared_ptr<Texture> sprite;
    bool darkCaption;
  };
  // What counts is the colour that shows: the tint times the picture, weighed by opacity. Yellow
  // alone is bright and gets a dark caption; tinted by 0.3 it becomes about (0.3, 0.23, 0.03) and
  // needs a light one. White at an opacity of 0.1 hardly shows, so it gets a light caption too.
  const Case cases[] = {
      {"plain white", Color::White(), nullptr, true},
      {"slate", {0.16f, 0.19f, 0.23f, 1}, nullptr, false},
      {"yellow picture", Color::White(), picture({1, 0.78f, 0.1f, 1}, 1), true},
      {"dark picture", Color::White(), picture({0.2f, 0.2f, 0.25f, 1}, 1), false},
      {"yellow picture tinted dark", {0.3f, 0.3f, 0.3f, 1}, picture({1, 0.78f, 0.1f, 1}, 1), false},
      {"almost clear", Color::White(), picture({1, 1, 1, 1}, 0.1f), false},
  };
  for (const Case& c : cases) {
    RectTransform& control = Element(c.name, {120, 80});
    auto& image = control.object().AddComponent<UiImage>();
    image.SetColor(c.tint);
    if (c.sprite) image.SetTexture(c.sprite);
    control.object().AddComponent<KeyPress>().keys = {"Return"};
    Frame();
    SceneObject* key = control.object().FindChild("Key");
    ASSERT_NE(key, nullptr) << c.name;
    const Color caption = key->GetComponent<Text>()->color();
    // A red channel below one half stands for a dark caption.
    EXPECT_EQ(caption.r < 0.5f, c.darkCaption) << c.name;
  }
}

TEST_F(PointerTest, ADragFromAButtonInsideAScrollViewScrollsAndCancelsTheClick) {
  RectTransform& view = Element("List", {300, 300});
  view.object().AddComponent<UiImage>();
  view.object().AddComponent<RectMask>();
  RectTransform& content = Element("Content", {300, 900}, &view.object());
  content.SetAnchorMin({0, 1});
  content.SetAnchorMax({1, 1});
  content.SetPivot({0.5f, 1});
  // Set again after the anchors: they now stretch across the view, so the width is a difference
  // from it, and the earlier 300 would make the content 600 wide.
  content.SetSizeDelta({0, 900});
  auto& scroll = view.object().AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = false;
  int clicks = 0;
  RectTransform& item = Element("Item", {300, 100}, &content.object());
  MakeButton(*this, item, clicks);
  item.SetAnchorMin({0.5f, 1});
  item.SetAnchorMax({0.5f, 1});
  item.SetAnchoredPosition({0, -150});
  Frame();
  Vec2 at = item.screenRect().center();
  Frame(Finger(0, at));
  for (int step = 1; step <= 5; ++step) Frame(Finger(0, at - Vec2(0, step * 20)));
  // Five moves of 20 pixels scroll by the full 100, so the distance covered before the drag was
  // recognised is not lost. The range is 900 - 300 = 600, so no limit is reached.
  EXPECT_NEAR(content.anchoredPosition().y, 100, 0.01f);
  Frame(Finger(0, at - Vec2(0, 100), false));
  // The finger lifts after pressing the button, but the drag has passed to the scroll view and the
  // click is dropped.
  EXPECT_EQ(clicks, 0);

  // A tap that moves less than the threshold is a click.
  Frame();
  // Read again because scrolling has moved the item.
  at = item.screenRect().center();
  Frame(Finger(0, at));
  Frame(Finger(0, at + Vec2(0, 3)));
  Frame(Finger(0, at + Vec2(0, 3), false));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, TheScreenListsTextsAndTouchableControls) {
  int clicks = 0;
  RectTransform& play = Element("Play", {200, 80});
  Button& button = MakeButton(*this, play, clicks);
  WiredCall call;
  // No Menu component exists in this test; the report only joins the two names with a dot and need
  // not resolve them.
  call.component = "Menu";
  call.member = "StartGame";
  button.onClick.wired().push_back(call);
  Element("Label", {200, 80}, &play.object())
      .object()
      .AddComponent<Text>()
      .SetText("<color=#ffcc00>Play</color>");
  RectTransform& hidden = Element("Hidden", {100, 100});
  hidden.SetAnchoredPosition({400, 0});
  int other = 0;
  // A control that is not interactable must be missing from the report, which is why one control
  // is expected below and not two.
  MakeButton(*this, hidden, other).SetInteractable(false);
  Frame();
  ScreenReport report = ReportScreen();
  ASSERT_EQ(report.texts.size(), 1u);
  EXPECT_EQ(report.texts[0].path, "Canvas/Play/Label");
  EXPECT_EQ(report.texts[0].text, "Play");
  ASSERT_EQ(report.controls.size(), 1u);
  EXPECT_EQ(report.controls[0].path, "Canvas/Play");
  // A button has no text of its own; this comes from the label beneath it, without the markup.
  EXPECT_EQ(report.controls[0].text, "Play");
  EXPECT_EQ(report.controls[0].calls, std::vector<std::string>{"Menu.StartGame"});
  Rect r = report.controls[0].rect;
  // One pixel inside the corner also lies on the label, which fills the button, and the result is
  // still the button's object.
  EXPECT_EQ(ControlAt(r.x + 1, r.y + 1), &play.object());
  EXPECT_EQ(ControlAt(5, 5), nullptr);
}

}  // namespace
}  // namespace tipper
