/*
 * Puts a ScrollRect through frames with a simulated finger and checks where its content,
 * normalized position, velocity and change event end up. The fixture's constructor builds the
 * list, runs one frame and forgets the events raised so far, so each test starts at rest at the
 * top. Drag leaves the finger pressed at the point kept in finger, and Lift releases it there, so
 * Lift belongs after a Drag. The content can travel 900 - 300 = 600, and the expected offsets come
 * from that.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"

namespace tipper {
namespace {

/// A vertical list: a view of 300 over content of 900, its top at the view's top.
class ScrollTest : public CanvasTest {
 protected:
  ScrollTest() {
    RectTransform& v = Element("List", {300, 300});
    v.object().AddComponent<UiImage>();
    content = &Element("Content", {0, 900}, &v.object());
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    scroll = &v.object().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->onValueChanged.AddListener([this](Vec2 p) { raised.push_back(p.y); });
    Frame();
    // The first frame may raise the event itself, so raised is emptied to hold only what a test
    // causes.
    raised.clear();
  }
  // Presses at (640, 360), then moves one equal part per frame, a positive distance being towards
  // smaller y. Drag(60, 6) passes y 350, 340 and so on to 300. With steps below 1 the loop would
  // not run and finger would keep its old value.
  void Drag(float pixels, int steps) {
    Vec2 at{640, 360};
    Frame(Finger(0, at));
    for (int i = 1; i <= steps; ++i) {
      finger = at - Vec2(0, pixels * i / steps);
      Frame(Finger(0, finger));
    }
  }
  void Lift() { Frame(Finger(0, finger, false)); }

  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<float> raised;
  Vec2 finger{0};
};

TEST_F(ScrollTest, VerticalOneIsTheTopAndThePositionIsNotClamped) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
  // The offset is (1 - position) * 600: 0 gives 600, 0.5 gives 300 and -0.25 gives 750.
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition().y, 600, 0.01f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 300, 0.01f);
  scroll->SetVerticalNormalizedPosition(-0.25f);  // past the bottom
  EXPECT_NEAR(content->anchoredPosition().y, 750, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), -0.25f, 1e-4f);
}

TEST_F(ScrollTest, TheChangeEventComesLaterInTheFrameOnce) {
  scroll->SetVerticalNormalizedPosition(0.5f);
  // Two sets before one frame must give one event carrying the later value.
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_TRUE(raised.empty());  // not inline
  Frame();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_NEAR(raised[0], 0.25f, 1e-4f);
  Frame();
  EXPECT_EQ(raised.size(), 1u);
}

TEST_F(ScrollTest, AFlingGlidesAndSlowsToAStop) {
  Drag(60, 6);
  Lift();
  float released = content->anchoredPosition().y;
  float speed = scroll->velocity().y;
  EXPECT_GT(speed, 0);
  Frame();
  float first = content->anchoredPosition().y - released;
  EXPECT_GT(first, 0);
  // The cap of 600 frames ends the loop if the velocity never becomes exactly zero.
  for (int i = 0; i < 600 && scroll->velocity() != Vec2(0); ++i) Frame();
  EXPECT_EQ(scroll->velocity(), Vec2(0));
  float stopped = content->anchoredPosition().y;
  Frame();
  EXPECT_EQ(content->anchoredPosition().y, stopped);
  // Each second keeps the deceleration rate of the speed, so a glide goes about
  // speed / -ln(rate) in all.
  EXPECT_NEAR(stopped - released, speed / -std::log(scroll->decelerationRate), speed * 0.05f);
}

TEST_F(ScrollTest, PastAnEndItStretchesThenSpringsBack) {
  // Without inertia, any movement after Lift comes from the spring alone.
  scroll->inertia = false;
  Drag(-200, 10);  // down from the top: past the end
  float stretched = content->anchoredPosition().y;
  EXPECT_LT(stretched, 0);
  EXPECT_GT(stretched, -200);  // resisting
  EXPECT_GT(scroll->verticalNormalizedPosition(), 1);
  Lift();
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollTest, MovingItFromCodeMidDragSticks) {
  scroll->inertia = false;
  Drag(50, 5);
  EXPECT_NEAR(content->anchoredPosition().y, 50, 0.01f);
  scroll->SetVerticalNormalizedPosition(0.5f);  // code jumps mid-drag
  // The finger goes from y 310 to 300, so 300 + 10 = 310. Measured from the start of the drag the
  // offset would be 60, and the jump would be lost.
  Frame(Finger(0, {640, 360 - 60}));            // the finger moves 10 more
  EXPECT_NEAR(content->anchoredPosition().y, 310, 0.01f);
  Lift();
}

TEST_F(ScrollTest, ItsScrollbarFollowsAndLeads) {
  RectTransform& bar = Element("Bar", {20, 300});
  bar.SetAnchoredPosition({200, 0});
  bar.object().AddComponent<UiImage>();
  RectTransform& handle = Element("Handle", {0, 0}, &bar.object());
  handle.SetAnchorMin({0, 0});
  handle.SetAnchorMax({1, 1});
  handle.object().AddComponent<UiImage>();
  auto& scrollbar = bar.object().AddComponent<Scrollbar>();
  scrollbar.handleRect = &handle;
  scroll->verticalScrollbar = &scrollbar;
  // The scrollbar was assigned after the component had been enabled, so it is switched off and on
  // again.
  scroll->SetEnabled(false);
  scroll->SetEnabled(true);  // takes up the scrollbar
  scroll->SetVerticalNormalizedPosition(0.5f);
  Frame();
  EXPECT_NEAR(scrollbar.size(), 1.0f / 3, 1e-4f);
  EXPECT_NEAR(scrollbar.value(), 0.5f, 1e-4f);
  // The handle covers 300 / 900 = 1/3 of the bar, so its lower anchor moves over the other 2/3,
  // and value 0.5 puts it at 1/3.
  EXPECT_NEAR(handle.anchorMin().y, 0.5f * 2 / 3, 1e-4f);

  // Dragging the handle to the bottom scrolls the content to its end.
  Vec2 grip = handle.screenRect().center();
  Frame(Finger(1, grip));
  // The handle has 100 left to go, half of the 200 free on the bar. The finger goes 200, so the
  // value must stop at 0.
  for (int i = 1; i <= 4; ++i) Frame(Finger(1, grip + Vec2(0, 50.0f * i)));
  Frame(Finger(1, grip + Vec2(0, 200), false));
  EXPECT_NEAR(scrollbar.value(), 0, 1e-4f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
}

}  // namespace
}  // namespace tipper
