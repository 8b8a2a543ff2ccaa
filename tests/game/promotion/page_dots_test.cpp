#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/graphic.h"
#include "game/promotion/widgets/promot_scroll_list_page.h"
#include "game/promotion/widgets/promot_scroll_list_page_area.h"
#include "game/ui/ui_harness.h"

namespace tipper {
namespace {

/// Ten pages' dots, 50 apart, seen through a window of six with an arrow at
/// each end: the paged lists' dot row when more games are listed than fit.
class PageDotsTest : public testing_support::UiTest {
 protected:
  PageDotsTest() {
    pager = &Element("List", {600, 400}).object().AddComponent<PromotScrollListPageSelect>();
    RectTransform& window = Element("DotWindow", {0, 24});
    area = &window.object().AddComponent<PromotScrollListPagePointArea>();
    RectTransform& strip = Element("Dots", {0, 0}, &window.object());
    dots = &strip.object().AddComponent<PromotScrollListPagePoint>();
    dots->scrollPageSelect = pager;
    dots->spriteChangeState = false;
    dots->pointOffset = {50, 0};
    RectTransform& dot = Element("Dot", {16, 16}, &strip.object());
    dots->pointTemplate = &dot.object().AddComponent<UiImage>();
    for (auto [arrow, edge] : {std::pair{&less, 0.0f}, std::pair{&more, 1.0f}}) {
      RectTransform& end = Element(edge == 0 ? "Less" : "More", {0, 0}, &window.object());
      end.SetAnchorMin({edge, 0.5f});
      end.SetAnchorMax({edge, 0.5f});
      *arrow = &end.object();
    }
    area->pagePoint = dots;
    area->minArrowFlag = less;
    area->maxArrowFlag = more;
    area->displayCount = 6;
  }

  /// The dots a player sees, by page.
  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(dots->pointList.size()); ++i) {
      UiImage* dot = dots->pointList[i].get();
      if (dot && dot->enabled() && dot->object().activeInHierarchy()) shown.push_back(i);
    }
    return shown;
  }
  float Strip() const {
    return dynamic_cast<RectTransform&>(dots->object().transform()).anchoredPosition().x;
  }

  PromotScrollListPageSelect* pager = nullptr;
  PromotScrollListPagePointArea* area = nullptr;
  PromotScrollListPagePoint* dots = nullptr;
  SceneObject* less = nullptr;
  SceneObject* more = nullptr;
};

TEST_F(PageDotsTest, TheWindowFollowsTheCurrentPageByWholeStepsAndShowsItsArrows) {
  pager->SetMaxPage(10);
  Frames(3);
  EXPECT_EQ(dynamic_cast<RectTransform&>(area->object().transform()).sizeDelta().x, 300);
  EXPECT_EQ(area->maxOffset, 100);

  struct Case {
    int page;
    float strip;
    std::vector<int> shown;
    bool less, more;
  };
  // From page 9 back to 2 the strip moves only as far as page 2 needs.
  const Case cases[] = {{0, 100, {0, 1, 2, 3, 4, 5}, false, true},
                        {7, 0, {2, 3, 4, 5, 6, 7}, true, true},
                        {9, -100, {4, 5, 6, 7, 8, 9}, true, false},
                        {2, 0, {2, 3, 4, 5, 6, 7}, true, true},
                        {0, 100, {0, 1, 2, 3, 4, 5}, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    pager->SetAndClampNowPageIndex(c.page);
    dots->FreshPointIndex();
    Frames(3);
    EXPECT_EQ(Strip(), c.strip);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(less->activeSelf(), c.less);
    EXPECT_EQ(more->activeSelf(), c.more);
  }
}

TEST_F(PageDotsTest, FewerPagesThanTheWindowHoldsStayPutWithoutArrows) {
  pager->SetMaxPage(3);
  dots->positionAlignment = TextAnchor::kMiddleLeft;  // the window centres them itself
  Frames(3);
  pager->SetAndClampNowPageIndex(2);
  dots->FreshPointIndex();
  Frames(3);
  EXPECT_EQ(dots->positionAlignment, TextAnchor::kMiddleCenter);
  EXPECT_EQ(Strip(), 0);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(less->activeSelf());
  EXPECT_FALSE(more->activeSelf());

  // Without dots to follow the window does nothing at all.
  area->pagePoint = nullptr;
  Frames(2);
}

}  // namespace
}  // namespace tipper
