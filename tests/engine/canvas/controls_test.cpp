/*
 * Canvas controls are driven with simulated fingers and typing, and their values and the events
 * they raise are checked. Elements are centred on the 1280x720 screen, so (640, 360) hits the
 * middle of one that has not been moved. Most tests count or record events through listeners,
 * because raising one too often is as wrong as raising none.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/canvas/immediate_ui.h"
#include "engine/canvas/pointer_trigger.h"

namespace tipper {
namespace {

using ControlsTest = CanvasTest;

TEST_F(ControlsTest, AGroupKeepsOneToggleOn) {
  SceneObject& tabs = Element("Tabs", {600, 100}).object();
  auto& group = tabs.AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<int> changes(3, 0);
  for (int i = 0; i < 3; ++i) {
    RectTransform& rt = Element("Tab", {200, 100}, &tabs);
    // The tabs stand side by side at -200, 0 and 200, so a tap at the screen's centre reaches the
    // second.
    rt.SetAnchoredPosition({-200.0f + 200 * i, 0});
    rt.object().AddComponent<UiImage>();
    Toggle& t = rt.object().AddComponent<Toggle>();
    t.group = &group;
    // Set without notifying, so that the counts below start from zero.
    t.SetIsOnWithoutNotify(i == 0);
    // `i` is captured by value, since the loop variable is gone by the time the listener runs.
    t.onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
    toggles.push_back(&t);
  }
  Frame();
  Tap({640, 360});  // the middle tab
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  // One tap changes two toggles: the first is switched off and the second on, and each reports it
  // once.
  EXPECT_EQ(changes, (std::vector<int>{1, 1, 0}));
  Tap({640, 360});  // tapping the one that is on leaves it on
  EXPECT_TRUE(toggles[1]->isOn());
  // From here the group may be left with none on, so the same tap now switches the toggle off.
  group.allowSwitchOff = true;
  Tap({640, 360});
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ControlsTest, ASliderFollowsTheFingerAndShowsItsFill) {
  RectTransform& track = Element("Crank", {400, 40});
  track.object().AddComponent<UiImage>();
  RectTransform& fill = Element("Fill", {0, 0}, &track.object());
  // The fill starts with no width at the left edge; the slider widens it by moving the right
  // anchor from 0 to 1.
  fill.SetAnchorMin({0, 0});
  fill.SetAnchorMax({0, 1});
  auto& slider = track.object().AddComponent<Slider>();
  slider.fillRect = &fill;
  slider.SetMaxValue(100);
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });
  Frame();
  // The track is 400 wide and runs from x = 440 to 840, so 540 is 100 / 400 along, which is 25 of
  // 100.
  Frame(Finger(0, {540, 360}));  // a quarter along
  EXPECT_NEAR(slider.value(), 25, 0.01f);
  Frame(Finger(0, {740, 360}));
  // The finger is still followed after leaving the track, and the value is held at the maximum.
  Frame(Finger(0, {2000, 360}));  // dragged far past the end
  EXPECT_NEAR(slider.value(), 100, 0.01f);
  EXPECT_NEAR(fill.anchorMax().x, 1, 1e-5f);
  Frame(Finger(0, {2000, 360}, false));
  // The values heard are 25, 75 and 100; lifting the finger changes nothing and so reports
  // nothing.
  EXPECT_EQ(heard.size(), 3u);
  slider.wholeNumbers = true;
  slider.SetValue(33.4f);
  EXPECT_EQ(slider.value(), 33);
}

TEST_F(ControlsTest, AnInputFieldTakesTypingOnceTapped) {
  RectTransform& box = Element("Name", {300, 60});
  box.object().AddComponent<UiImage>();
  auto& field = box.object().AddComponent<InputField>();
  field.textComponent = &Element("Text", {300, 60}, &box.object()).object().AddComponent<Text>();
  field.characterLimit = 5;
  std::string ended;
  field.onEndEdit.AddListener([&ended](std::string text) { ended = text; });
  PointerInput typing;
  typing.typed = "ab";
  Frame(typing);
  EXPECT_EQ(field.text(), "");  // not focused yet
  Tap({640, 360});
  Frame(typing);
  // Two characters are in already, so three more fit and the x is dropped, although those three
  // take nine bytes in UTF-8.
  typing.typed = "装载机x";  // the limit counts characters, not bytes
  Frame(typing);
  EXPECT_EQ(field.text(), "ab装载机");
  PointerInput erase;
  // Erasing and submitting arrive in one frame, and the erase must come first: the text reported
  // at the end already lacks the last character.
  erase.erased = 1;
  erase.submitted = true;
  Frame(erase);
  EXPECT_EQ(field.text(), "ab装载");
  EXPECT_EQ(field.textComponent->text(), "ab装载");
  EXPECT_EQ(ended, "ab装载");
  EXPECT_FALSE(field.focused());
}

TEST_F(ControlsTest, ImmediateDrawingCoversTheScreenInFrontOfTheUi) {
  Image pixels;
  pixels.width = pixels.height = 2;
  // Two by two pixels of four bytes each.
  pixels.rgba.assign(16, 255);
  auto curtain = Texture::FromImage(pixels);
  ImmediateUi::DrawFullScreen(curtain, {1, 1, 1, 0.5f});
  ImmediateUi::Label({0, 100, 200, 200}, "FPS:59.94");
  const UiDrawList& list = ImmediateUi::list();
  ASSERT_GE(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].texture, curtain);
  Vec2 low(INFINITY), high(-INFINITY);
  // The first four vertices are the curtain's rectangle; its extremes must be the corners of the
  // screen.
  for (uint32_t i = 0; i < 4; ++i) {
    low = glm::min(low, list.vertices[i].position);
    high = glm::max(high, list.vertices[i].position);
  }
  EXPECT_EQ(low, Vec2(0, 0));
  EXPECT_EQ(high, Vec2(1280, 720));
  EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.5f);
  EXPECT_EQ(list.commands[1].shade, UiShade::kText);
  // The remaining vertices belong to the label, whose rectangle begins at y = 100.
  for (size_t i = 4; i < list.vertices.size(); ++i) EXPECT_GE(list.vertices[i].position.y, 100);

  // A button answers a tap inside it in the frame the finger lifts.
  const Rect close{10, 10, 120, 56};
  Frame(Finger(0, {50, 30}));
  // A finger resting on the button is not yet a tap; the answer comes with the lift and lasts for
  // that frame alone.
  EXPECT_FALSE(ImmediateUi::Button(close, "Close"));
  Frame(Finger(0, {50, 30}, false));
  EXPECT_TRUE(ImmediateUi::Button(close, "Close"));
  Frame();
  EXPECT_FALSE(ImmediateUi::Button(close, "Close"));
}

TEST_F(ControlsTest, AHeldTriggerLetsGoOnceWhenLiftedOrHidden) {
  RectTransform& pedal = Element("Pedal", {120, 120});
  pedal.object().AddComponent<UiImage>();
  auto& trigger = pedal.object().AddComponent<PointerTrigger>();
  int downs = 0, ups = 0;
  trigger.onDown.AddListener([&] { ++downs; });
  trigger.onUp.AddListener([&] { ++ups; });
  const Vec2 centre{640, 360};

  Frame(Finger(1, centre));
  // A second frame with the finger still down must not report another press, which the count of 1
  // below confirms.
  Frame(Finger(1, centre));
  EXPECT_TRUE(trigger.held());
  Frame(Finger(1, centre, false));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);

  // Hidden under the finger: the lift that never comes is given now, once.
  Frame(Finger(1, centre));
  // Hiding raises onUp at once, with no frame in between, so whatever the pedal drives is not left
  // pressed.
  pedal.object().SetActive(false);
  EXPECT_EQ(ups, 2);
  // The real lift arrives while the pedal is hidden and must not be reported a second time, nor
  // when it is shown again.
  Frame(Finger(1, centre, false));
  pedal.object().SetActive(true);
  Frame();
  EXPECT_EQ(ups, 2);
  EXPECT_FALSE(trigger.held());

  trigger.SetInteractable(false);
  Frame(Finger(1, centre));
  // The 2 are the earlier presses; this one has added nothing.
  EXPECT_EQ(downs, 2);  // an inert control takes the finger but does nothing
}

}  // namespace
}  // namespace tipper
