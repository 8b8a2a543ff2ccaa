/*
 * Checks paging by drag, the scrollbar's separately drawn handle, and the progress display during
 * an asynchronous scene load. Pointer events are handed straight to the components, so a test
 * decides exactly how far and how fast a finger moves. Frames then run until the movement or
 * loading has settled, and positions are compared in canvas units.
 */
#include <gtest/gtest.h>

#include "engine/canvas/scroll_rect.h"
#include "game/foundation/flow/scene_loading.h"
#include "game/ui/lists/page_select.h"
#include "game/ui/lists/scroll_rect_adjust.h"
#include "ui_harness.h"

namespace tipper {
namespace {

// Three pages of 1280 units make the 3840-unit strip. Its anchor and pivot are at the left, so
// page n rests at -1280 * n from the start.
class PagesTest : public testing_support::UiTest {
 protected:
  PagesTest() {
    RectTransform& view = Element("Pages", {1280, 300});
    strip = &Element("Strip", {3840, 300}, &view.object());
    strip->SetAnchorMin({0, 0.5f});
    strip->SetAnchorMax({0, 0.5f});
    strip->SetPivot({0, 0.5f});
    view.object().SetActive(false);  // fields first, as a scene sets them
    selector = &view.object().AddComponent<SelectType1>();
    selector->rectTransfrom = strip;
    selector->maxPage = 3;
    selector->moveScale = 1;
    view.object().SetActive(true);
    Frames(1);
  }
  /// Drags by `units` to the left in `steps` equal steps, then lets go.
  void Drag(float units, int steps) {
    PointerEventData event;
    selector->OnPointerDown(event);
    event.dragging = true;
    for (int i = 0; i < steps; ++i) {
      // Dividing by screenScale turns canvas units into pointer movement, so the strip travels
      // `units` whatever the scale. No frame runs between the steps, which leaves the size of each
      // step as the measure of speed.
      event.delta = Vec2(-units / static_cast<float>(steps) / selector->screenScale, 0);
      selector->OnDrag(event);
    }
    selector->OnEndDrag(event);
    For(3);
  }

  RectTransform* strip = nullptr;
  SelectType1* selector = nullptr;
};

TEST_F(PagesTest, ADragSettlesOnAWholePageAndAFlickTurnsOne) {
  // Half a page is 640 units, so a drag of 700 turns the page by distance. A drag of 500 falls
  // short and turns it only as a flick: 5 steps of 100 do, 50 steps of 10 slide back.
  struct Case {
    float units;
    int steps;
    int page;
  } cases[] = {{700, 10, 1}, {500, 5, 1}, {500, 50, 0}};
  for (const Case& c : cases) {
    // Both the page number and the strip go back to the start, since the previous case may have
    // left them on page 1.
    selector->nowPage = 0;
    strip->SetAnchoredPosition(selector->oldAnchoredPosition);
    Drag(c.units, c.steps);
    EXPECT_EQ(selector->nowPage, c.page) << c.units << " in " << c.steps;
    EXPECT_NEAR(strip->anchoredPosition().x, -1280.0f * static_cast<float>(c.page), 1);
  }
  selector->nowPage = 2;
  strip->SetAnchoredPosition(selector->oldAnchoredPosition - Vec2(2560, 0));
  Drag(500, 5);  // a flick past the last page keeps it
  EXPECT_EQ(selector->nowPage, 2);
}

class ScrollbarAdjustTest : public testing_support::UiTest {};

TEST_F(ScrollbarAdjustTest, TheDrawnHandleStaysOnTheBarAndFollowsTheValue) {
  RectTransform& bar = Element("Bar", {500, 20});
  RectTransform& area = Element("Area", {500, 20}, &bar.object());
  RectTransform& handle = Element("Handle", {100, 20}, &area.object());
  handle.object().AddComponent<UiImage>();
  bar.object().SetActive(false);
  auto& scrollbar = bar.object().AddComponent<Scrollbar>();
  scrollbar.handleRect = &handle;
  scrollbar.direction = SliderDirection::kLeftToRight;
  // A size of 0.2 on a 500-unit bar is a 100-unit handle, so its centre can travel 200 units
  // either way: value 0.5 is at 0 and value 1 at 200.
  scrollbar.SetSize(0.2f);
  auto& adjust = bar.object().AddComponent<ScrollbarAdjust>();
  adjust.OnReset();
  bar.object().SetActive(true);
  Frames(2);
  ASSERT_TRUE(adjust.targetCloneHandle);
  scrollbar.SetValue(0.5f);
  Frames(1);
  EXPECT_NEAR(adjust.targetCloneHandle->anchoredPosition().x, 0, 1e-3f);
  scrollbar.SetValue(1);
  Frames(1);
  EXPECT_NEAR(adjust.targetCloneHandle->anchoredPosition().x, 200, 1e-3f);
  // Dragged far past the end, the handle stops at it and the value at 1.
  PointerEventData event;
  // The pointer lies far beyond the right end of the bar, so following it unclamped would carry
  // the handle off.
  event.position = {5000, 360};
  adjust.OnPointerDown(event);
  Frames(1);
  EXPECT_NEAR(adjust.targetCloneHandle->anchoredPosition().x, 200, 1e-3f);
  EXPECT_NEAR(scrollbar.value(), 1, 1e-4f);
  adjust.OnPointerUp(event);
  // The area around the handle must still have a width after the release.
  EXPECT_FALSE(adjust.expandArea->rect().width <= 0);
}

class SwitcherTest : public testing_support::UiTest {};

TEST_F(SwitcherTest, AnAsynchronousLoadShowsItsProgressAndActivatesAfterASecond) {
  SceneObject& panel = Element("Switcher", {100, 100}).object();
  SceneObject& info = Element("Progress", {100, 20}, &panel).object();
  auto& percent = info.AddComponent<Text>();
  auto& loading = panel.AddComponent<SceneLoading>();
  loading.loadingProcessInfoRoot = &info;
  loading.loadingPercentText = &percent;
  Frames(1);
  EXPECT_FALSE(info.activeSelf());  // idle: hidden
  // The request returns before the scene changes: the progress shows within two frames, the old
  // scene is still active after half a second, and the new one takes over by a second and a half.
  loading.LoadScene("EngineTest");
  Frames(2);
  EXPECT_TRUE(info.activeSelf());
  EXPECT_NE(percent.text().find('%'), std::string::npos);
  For(0.5);
  EXPECT_NE(SceneLoading::GetCurrentSceneName(), "EngineTest");  // held for a second
  For(1);
  EXPECT_EQ(SceneLoading::GetCurrentSceneName(), "EngineTest");
}

}  // namespace
}  // namespace tipper
