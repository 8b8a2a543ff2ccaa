/*
 * Drives number rows, gauges, logs, marquees, scroll helpers and page dots on a real canvas and
 * reads back what they would draw. Each test builds its objects in code, sets the public fields a
 * scene would set, then either calls the widget directly or lets frames run before checking the
 * result. Where a widget works by the clock, the waits are chosen to fall between its steps, so
 * changing a duration in the widget means changing the waits here too. Tests that loop over cases
 * reset or destroy what the last round built.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_rect.h"
#include "game/foundation/time/time_manager.h"
#include "game/promotion/widgets/promot_scroll_list_page.h"
#include "game/ui/lists/empty_touch_auto_action_deal.h"
#include "game/ui/lists/page_select.h"
#include "game/ui/lists/scroll_rect_adjust.h"
#include "game/ui/widgets/image_number_font.h"
#include "ui_harness.h"

namespace tipper {
namespace {

class NumberFontTest : public testing_support::UiTest {
 protected:
  /// A row of `slots` slots, each 100 units wide.
  ImageNumberFont& Row(int slots) {
    SceneObject& fontObject = SceneObject::Create("Font", root);
    auto& data = fontObject.AddComponent<ImageNumberFontData>();
    for (int d = 0; d < 10; ++d)
      data.numberSpriteArray.push_back(fmt::format("ui/widgets/digit_{}.png", d));
    data.dotSpriteArray = {"ui/widgets/digit_dot.png"};
    data.dollarSpriteArray = {"ui/widgets/digit_dollar.png"};
    SceneObject& row = Element("Row", {600, 100}).object();
    for (int i = 0; i < slots; ++i) {
      SceneObject& slot = Element("Slot", {100, 100}, &row).object();
      slot.AddComponent<LayoutElement>().minWidth = 100;
      Element("Glyph", {100, 100}, &slot).object().AddComponent<UiImage>();
    }
    auto& font = row.AddComponent<ImageNumberFont>();
    font.fontData = &data;
    font.GetItems();
    return font;
  }
  /// Which slots show a glyph, as a pattern: "#" shown, "." hidden.
  static std::string Pattern(const ImageNumberFont& font) {
    std::string out;
    // Slots are read in element order, left to right, so a pattern can be compared with the row as
    // seen.
    for (const Ref<SceneObject>& slot : font.elements) out += slot->activeSelf() ? '#' : '.';
    return out;
  }
};

TEST_F(NumberFontTest, GlyphsFillFromTheRightAndLeadingZerosHide) {
  // Zeros hide only ahead of the first other character: "007" leaves the 7, and "0.5" leaves ".5"
  // in two of three slots. A hidden zero still takes its slot when filling from the left, so
  // "0.05" in four slots gives ".###".
  struct Case {
    int slots;
    const char* text;
    bool fromRight;
    const char* pattern;
  } cases[] = {
      {4, "1,250", true, "####"},  // the comma has no glyph
      {3, "007", true, "..#"},    {1, "0", true, "#"},      {3, "0.5", true, ".##"},
      {4, "0.05", false, ".###"}, {5, "12", true, "...##"}, {5, "12", false, "##..."},
      {3, "$9", true, ".##"},
  };
  for (const Case& c : cases) {
    ImageNumberFont& font = Row(c.slots);
    font.fillinfoFromRight = c.fromRight;
    font.SetText(c.text);
    EXPECT_EQ(Pattern(font), c.pattern) << c.text;
    DestroyImmediate(font.object());
  }
}

// Three shown slots of 100 make 300, over the limit of 240, so the row scales by 240 / 300 = 0.8.
// CurrentWidth keeps the unscaled 300. Two slots make 200, which fits, and the scale must return
// to 1 instead of keeping the earlier 0.8.
TEST_F(NumberFontTest, AWideRowShrinksToItsLimitAndGrowsBackWhenTheTextFits) {
  ImageNumberFont& font = Row(4);
  font.limitWidth = 240;
  font.SetText("123");
  EXPECT_NEAR(font.transform().localScale().x, 0.8f, 1e-5f);
  EXPECT_NEAR(font.CurrentWidth, 300, 1e-3f);
  font.SetText("12");
  EXPECT_NEAR(font.transform().localScale().z, 1, 1e-5f);
}

TEST_F(NumberFontTest, PlainTextModeHidesEverySlot) {
  ImageNumberFont& font = Row(3);
  auto& plain = Element("Plain", {100, 40}).object().AddComponent<Text>();
  // Once normalText is set, the string goes to that Text whole and no slot may stay lit, or the
  // number would be drawn twice.
  font.normalText = &plain;
  font.SetText("42");
  EXPECT_EQ(plain.text(), "42");
  EXPECT_EQ(Pattern(font), "...");
}

// A gauge with its text, fill, pole and warning images as children. The pole travels from -150 to
// 150, the two ends of the 300-unit bar.
class GaugeTest : public testing_support::UiTest {
 protected:
  GaugeTest() {
    SceneObject& o = Element("Gauge", {300, 40}).object();
    gauge = &o.AddComponent<ImageSlot>();
    gauge->text = &Element("Text", {300, 40}, &o).object().AddComponent<Text>();
    gauge->currentImage = &Element("Fill", {300, 40}, &o).object().AddComponent<UiImage>();
    gauge->currentPoleImage = &Element("Pole", {4, 40}, &o).object().AddComponent<UiImage>();
    gauge->warningImage = &Element("Warn", {20, 20}, &o).object().AddComponent<UiImage>();
    gauge->targetPoleStartLocalPosition = {-150, 0, 0};
    gauge->targetPoleEndLocalPosition = {150, 0, 0};
  }
  ImageSlot* gauge = nullptr;
};

TEST_F(GaugeTest, TextFillAndPoleFollowTheValueWithinTheGauge) {
  gauge->Init(10, 10);
  // The pole sits at -150 + 300 * fill, so 3 of 10 gives -60. Values of 14 and -2 clamp the fill
  // to 1 and 0 and hold the pole at an end, while the text still shows the number as given.
  struct Case {
    float value;
    const char* text;
    float fill;
    float pole;
  } cases[] = {{3, "3/10t", 0.3f, -60}, {14, "14/10t", 1, 150}, {-2, "-2/10t", 0, -150}};
  for (const Case& c : cases) {
    gauge->FreshInfo(c.value);
    EXPECT_EQ(gauge->text->text(), c.text);
    EXPECT_NEAR(gauge->currentImage->fillAmount(), c.fill, 1e-5f);
    EXPECT_NEAR(gauge->currentPoleImage->transform().localPosition().x, c.pole, 1e-3f);
  }
  // With onlyShowTotal the 2.7 is left out of the text, and the "f1" format still gives the total
  // one decimal although integeter is set.
  gauge->onlyShowTotal = true;
  gauge->integeter = true;
  gauge->strFormat = "f1";
  gauge->FreshInfo(2.7f);
  EXPECT_EQ(gauge->text->text(), "10.0t");
}

TEST_F(GaugeTest, AGaugeWithoutMaximumStaysEmptyAndTheWarningShowsInItsBand) {
  gauge->Init(0, 5);
  // With a maximum of 0 the share 3 / 0 has no meaning, so the percentage must come out as 0 and
  // not as infinity or NaN.
  gauge->FreshInfo(3);
  EXPECT_EQ(gauge->currentPercent, 0);
  EXPECT_EQ(gauge->currentImage->fillAmount(), 0);
  Frames(1);
  EXPECT_EQ(gauge->warningImage->transform().localScale(), Vec3(1));  // band (0, 0) holds 0
  gauge->Init(10, 10);
  // The band is compared with the filled share, not the raw value: 5 of 10 is 0.5 and lies outside
  // 0.8 to 1, while 9 of 10 is 0.9 and lies inside. The warning hides by scaling to 0, and is read
  // only after a frame has run.
  gauge->warningFillValue = {0.8f, 1};
  gauge->FreshInfo(5);
  Frames(1);
  EXPECT_EQ(gauge->warningImage->transform().localScale(), Vec3(0));
  gauge->FreshInfo(9);
  Frames(1);
  EXPECT_EQ(gauge->warningImage->transform().localScale(), Vec3(1));
}

class ScrollWidgetsTest : public testing_support::UiTest {};

TEST_F(ScrollWidgetsTest, ALogWrapsLongLinesAndNeverLoopsBeforeItIsMeasured) {
  SceneObject& o = Element("Log", {400, 200}).object();
  auto& text = o.AddComponent<Text>();
  auto& log = o.AddComponent<ScrollableText>();
  log.textCompoment = &text;
  log.Append("abcdefghij");  // not yet measured: kept whole
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0], "<color=#FFFFFFFF>abcdefghij</color>");
  log.ClearMessage();
  log.widthCharLimit = 4;
  // The blanks and line breaks at the end are dropped, and the ten letters split into 4, 4 and 2.
  // Continuation lines get four spaces of indent that do not count towards the limit, and each
  // piece carries its own colour tags so that it stands as a complete message.
  log.Append("abcdefghij  \n\n", Color(1, 0, 0, 1));
  EXPECT_EQ(log.messages, (std::vector<std::string>{"<color=#FF0000FF>abcd</color>",
                                                    "<color=#FF0000FF>    efgh</color>",
                                                    "<color=#FF0000FF>    ij</color>"}));
  EXPECT_EQ(text.text(), "\n" + log.messages[0] + "\n" + log.messages[1] + "\n" + log.messages[2]);
}

// With the line centred on its area, half of each width, 150 + 250 = 400, is the offset at which
// it has just left the area on either side. The position must stay within that range, with a
// hundredth of a unit for rounding.
TEST_F(ScrollWidgetsTest, AMarqueeWrapsAroundAndRunsWhilePaused) {
  RectTransform& area = Element("Area", {300, 40});
  RectTransform& line = Element("Line", {500, 40}, &area.object());
  Frames(1);
  auto& marquee = area.object().AddComponent<ContentScrollAnimation>();
  marquee.showArea = &area;
  marquee.content = &line;
  marquee.direction = ScrollDirection::LeftToRight;
  marquee.UpdateMoveConfig();
  // Game time stands still from here, so any movement in the loop below has to come from real
  // time.
  TimeManager::FreezeTime(*root);
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    lowest = std::min(lowest, line.anchoredPosition().x);
    highest = std::max(highest, line.anchoredPosition().x);
  }
  EXPECT_LE(highest, 400.01f);
  EXPECT_GE(lowest, -400.01f);
  EXPECT_LT(lowest, -350);  // it came round
}

TEST_F(ScrollWidgetsTest, HoldingTheContentPastItsEndAsksForMoreOncePerPull) {
  RectTransform& view = Element("View", {400, 400});
  RectTransform& content = Element("Content", {0, 1000}, &view.object());
  // Stretched across the top with its pivot there, the content's y position is the distance
  // scrolled.
  content.SetAnchorMin({0, 1});
  content.SetAnchorMax({1, 1});
  content.SetPivot({0.5f, 1});
  auto& scroll = view.object().AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = false;
  // Unrestricted movement keeps the scroll view from pulling the content back, so it stays past
  // the end for as long as the test wants.
  scroll.movementType = ScrollRect::MovementType::kUnrestricted;
  auto& adjust = view.object().AddComponent<ScrollRectAdjust>();
  int asked = 0;
  adjust.requestMoreContensEvent.AddListener([&] { ++asked; });
  Frames(1);
  // The content is 1000 long in a view of 400, so scrolling ends at 600 and 615 is 15 units past
  // it.
  content.SetAnchoredPosition({0, 615});
  // The pull has to be held: 0.4 s is too short, 0.9 s in total asks once, and another second of
  // holding asks for nothing more.
  For(0.4);
  EXPECT_EQ(asked, 0);
  For(0.5);
  EXPECT_EQ(asked, 1);
  For(1);
  EXPECT_EQ(asked, 1);
  content.SetAnchoredPosition({0, 300});
  // This frame lets the component see the content back inside its range, which ends the first
  // pull. Without it the position would seem never to have left 615 and the second request would
  // not come.
  Frames(1);
  content.SetAnchoredPosition({0, 615});
  For(0.6);
  EXPECT_EQ(asked, 2);
}

class AutoActionTest : public testing_support::UiTest {
 protected:
  void Touch(bool down) {
    PointerInput input;
    input.fingers.push_back({0, {5, 5}, down});
    UiEvents::Get().Feed(input);
  }
};

TEST_F(AutoActionTest, AnUntouchedPageListStepsAtItsIntervalsAndTurnsOrRestartsAtTheEnds) {
  // With four pages, Yoyo turns round at 3 and at 0, while Restart goes from 3 straight to 0. An
  // offset of 1 takes one page off the end, so the list restarts after page 2.
  struct Case {
    EmptyTouchAutoActionDeal::LoopType loop;
    int offset;
    std::vector<int> pages;
  } cases[] = {
      {EmptyTouchAutoActionDeal::LoopType::Yoyo, 0, {1, 2, 3, 2, 1, 0, 1}},
      {EmptyTouchAutoActionDeal::LoopType::Restart, 0, {1, 2, 3, 0, 1}},
      {EmptyTouchAutoActionDeal::LoopType::Restart, 1, {1, 2, 0, 1}},
  };
  for (const Case& c : cases) {
    SceneObject& o = Element("Pager", {100, 100}).object();
    auto& pages = o.AddComponent<PromotScrollListPageSelect>();
    pages.SetMaxPage(4);
    auto& auto_ = o.AddComponent<EmptyTouchAutoActionDeal>();
    auto_.pageSelect = &pages;
    auto_.moveLoopType = c.loop;
    auto_.maxPageOffset = c.offset;
    Frames(1);
    For(1.95);
    EXPECT_EQ(pages.nowPage(), 0);  // the first step waits the quiet 2 s
    std::vector<int> seen;
    // This brings the time to about 2.45 s, nearly half a second after the first step. Steps then
    // follow a second apart, so each later sample also falls well clear of a step.
    For(0.5);  // sample between steps
    seen.push_back(pages.nowPage());
    for (size_t i = 1; i < c.pages.size(); ++i) {
      For(1);
      seen.push_back(pages.nowPage());
    }
    EXPECT_EQ(seen, c.pages);
    DestroyImmediate(o);
  }
}

TEST_F(AutoActionTest, ATouchRestartsTheQuietWaitAndContentMovesAnElementAStep) {
  RectTransform& view = Element("View", {100, 100});
  RectTransform& content = Element("Content", {400, 100}, &view.object());
  content.SetAnchorMin({0, 0.5f});  // its left end at the view's: positions -300 to 0
  content.SetAnchorMax({0, 0.5f});
  content.SetPivot({0, 0.5f});
  auto& scroll = view.object().AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.vertical = false;
  auto& mover = view.object().AddComponent<EmptyTouchAutoActionDeal>();
  mover.scrollRect = &scroll;
  // A negative direction moves the content left, towards the -300 end of its range.
  mover.moveDirection = -1;
  mover.scrollContentTweenDuration = 0.2f;
  Frames(1);
  For(1.5);
  Touch(true);
  For(0.5);
  Touch(false);
  // About 3.5 s have now gone by, long enough for a move had there been no touch, but only 1.5 s
  // since the finger was lifted.
  For(1.5);
  EXPECT_EQ(content.anchoredPosition().x, 0);  // the wait started again
  std::vector<float> seen;
  For(0.9);  // each move takes 0.2 s: sample between them
  for (int i = 0; i < 4; ++i) {
    seen.push_back(content.anchoredPosition().x);
    For(1);
  }
  // After -300 there is nothing further to show, so the next move returns to the start.
  EXPECT_EQ(seen, (std::vector<float>{-100, -200, -300, 0}));
}

TEST_F(ScrollWidgetsTest, PageDotsSitInARowAndMarkTheCurrentPage) {
  SceneObject& o = Element("Dots", {10, 10}).object();
  auto& selector = o.AddComponent<PageSelect>();
  selector.maxPage = 5;
  selector.nowPage = 2;
  auto& dots = o.AddComponent<PagePoint1>();
  dots.selector = &selector;
  // The offset places the first dot and the rest follow 10 units apart: -20, -10, 0, 10, 20. Pages
  // count from zero, so nowPage 2 lights the middle dot.
  dots.positionOffset = {-20, 0};
  dots.choosePoint = "ui/widgets/dot_on.png";
  dots.noChoosePoint = "ui/widgets/dot_off.png";
  For(0.2);
  ASSERT_EQ(dots.points.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(dots.points[static_cast<size_t>(i)]->rectTransform()->anchoredPosition().x,
                    -20 + 10 * i);
    EXPECT_EQ(dots.points[static_cast<size_t>(i)]->sprite(),
              i == 2 ? dots.choosePoint : dots.noChoosePoint);
  }
}

}  // namespace
}  // namespace tipper
