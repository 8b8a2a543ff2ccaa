#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/canvas/font.h"
#include "engine/scene/screen.h"

namespace tipper {
namespace {

using TextTest = CanvasTest;

TEST(RichText, ColourTagsColourTheirRunAndLeaveNoTrace) {
  struct Case {
    const char* text;
    const char* plain;
    Color second;  ///< colour of the second character
  };
  const Color base = Color::White();
  const Case cases[] = {
      {"a<color=#ff0000>b</color>c", "abc", {1, 0, 0, 1}},
      {"a<color=red>b</color>", "ab", {1, 0, 0, 1}},
      {"a<color=\"#00ff0080\">b", "ab", {0, 1, 0, 128 / 255.0f}},
      {"<color=blue>a<color=red>b</color>c</color>", "abc", {1, 0, 0, 1}},
      {"a<b>b</b>", "ab", base},
      {"a<size=3>b", "a<size=3>b", base},          // unknown tags stay
      {"a<color=nope>b", "a<color=nope>b", base},  // and so do bad colours
      {"a</color>b", "ab", base},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PlainText(c.text), c.plain);
    std::vector<StyledChar> styled = ParseRichText(DecodeUtf8(c.text), base);
    ASSERT_GE(styled.size(), 2u);
    EXPECT_NEAR(styled[1].color.r, c.second.r, 1e-3f);
    EXPECT_NEAR(styled[1].color.g, c.second.g, 1e-3f);
    EXPECT_NEAR(styled[1].color.a, c.second.a, 1e-3f);
  }
  // After a nested run closes, the outer colour returns.
  std::vector<StyledChar> nested =
      ParseRichText(DecodeUtf8("<color=blue>a<color=red>b</color>c</color>d"), base);
  EXPECT_EQ(nested[2].color, Color(0, 0, 1, 1));
  EXPECT_EQ(nested[3].color, base);
}

TEST_F(TextTest, WrapsAtTheWidthAndAligns) {
  ASSERT_TRUE(FontCache::Get().ready());
  Text& text = Element("Tip", {300, 400}).object().AddComponent<Text>();
  text.SetFontSize(30);
  text.SetText("Drive the loader to the heap and fill the truck");
  Frame();
  ASSERT_GT(text.lineWidths().size(), 1u);
  for (float width : text.lineWidths()) EXPECT_LE(width, 300);
  size_t lines = text.lineWidths().size();

  // Wider lines, fewer of them; a forced break always counts.
  text.rectTransform()->SetSizeDelta({600, 400});
  Frame();
  EXPECT_LT(text.lineWidths().size(), lines);
  text.SetText("Drive\nthe loader");
  Frame();
  EXPECT_EQ(text.lineWidths().size(), 2u);

  // Chinese comes from the fallback and breaks between characters.
  text.rectTransform()->SetSizeDelta({100, 400});
  text.SetText("装载机开到料堆旁边");
  Frame();
  EXPECT_GT(text.lineWidths().size(), 1u);
  for (float width : text.lineWidths()) EXPECT_GT(width, 0);
  EXPECT_TRUE(FontCache::Get().GetGlyph(U'装', 30).found);
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheSizeShown) {
  Text& text = Element("Coins", {400, 100}).object().AddComponent<Text>();
  text.SetFontSize(40);
  text.SetText("H");
  Frame();
  float at720 = FontCache::Get().GetGlyph('H', 40).size.y;
  Screen::SetSize({2560, 1440});  // twice the reference: twice the pixels
  Frame();
  const UiDrawList& list = canvas->drawList();
  ASSERT_EQ(list.vertices.size(), 4u);
  float shown = list.vertices[0].position.y - list.vertices[1].position.y;
  EXPECT_NEAR(shown, FontCache::Get().GetGlyph('H', 80).size.y, 0.01f);
  EXPECT_NEAR(shown, 2 * at720, 2);
  EXPECT_EQ(list.commands[0].shade, UiShade::kText);

  // Between pixels too, glyphs land on whole pixels.
  text.rectTransform()->SetAnchoredPosition({0.3f, 0.35f});
  Screen::SetSize({1366, 768});
  Frame();
  for (const UiVertex& v : list.vertices) {
    EXPECT_NEAR(v.position.x, std::round(v.position.x), 1e-3f);
    EXPECT_NEAR(v.position.y, std::round(v.position.y), 1e-3f);
  }
}

TEST_F(TextTest, RowThatFitsItsTextAtTheReferenceSizeFitsItAtEverySize) {
  // A list's row, as a scroll list lays it out: a stretched label with margins.
  RectTransform& list = Element("List", {0, 400});
  auto& column = list.object().AddComponent<VerticalLayoutGroup>();
  column.childForceExpandHeight = false;
  RectTransform& row = Element("Row", {0, 0}, &list.object());
  row.object().AddComponent<LayoutElement>().preferredHeight = 64;
  RectTransform& label = Element("Label", {-40, 0}, &row.object());
  label.SetAnchorMin({0, 0});
  label.SetAnchorMax({1, 1});
  Text& text = label.object().AddComponent<Text>();
  text.SetFontSize(28);
  text.SetAlignment(TextAnchor::kMiddleLeft);
  text.SetText("Row 3: level 3 \u2605\u2605\u2605");
  // Just wide enough at 1280x720.
  const float needed = text.PreferredSize().x;
  list.SetSizeDelta({needed + 40 + 1, 400});
  Frame();
  ASSERT_EQ(text.lineWidths().size(), 1u);

  const IVec2 screens[] = {{854, 480},   {1024, 768},  {1366, 768}, {1600, 900},
                           {1920, 1080}, {2560, 1080}, {3840, 2160}};
  for (IVec2 screen : screens) {
    Screen::SetSize(screen);
    Frame();
    EXPECT_EQ(text.lineWidths().size(), 1u) << screen.x << "x" << screen.y;
    EXPECT_GT(text.textExtent().x, needed * 0.95f)
        << screen.x << "x" << screen.y << ": the last word still shows";
    EXPECT_NEAR(text.PreferredSize().x, needed, 0.5f) << screen.x << "x" << screen.y;
  }
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
  Text& text = Element("Title", {400, 60}).object().AddComponent<Text>();
  text.SetVerticalOverflow(Text::VerticalOverflow::kOverflow);  // extents tell the whole truth
  text.SetResizeTextForBestFit(true);
  text.SetResizeTextMinSize(10);
  text.SetResizeTextMaxSize(80);
  text.SetText("Level complete");
  Frame();
  int best = text.shownFontSize();
  EXPECT_GT(best, 10);
  EXPECT_LT(best, 80);
  EXPECT_LE(text.textExtent().x, 400);
  EXPECT_LE(text.textExtent().y, 60 + 0.5f);
  EXPECT_EQ(text.lineWidths().size(), 1u);

  // One size up no longer fits: in a box the height of the text at best + 1.
  text.SetResizeTextMinSize(best + 1);
  text.SetResizeTextMaxSize(best + 1);
  Frame();
  bool fitsWidth = text.textExtent().x <= 400;
  bool fitsHeight = text.textExtent().y <= 60.5f;
  bool oneLine = text.lineWidths().size() == 1;
  EXPECT_FALSE(fitsWidth && fitsHeight && oneLine);

  // A longer text in the same box fits smaller, on more lines.
  text.SetResizeTextMinSize(10);
  text.SetResizeTextMaxSize(80);
  text.rectTransform()->SetSizeDelta({400, 200});
  text.SetText("Level complete! Three stars and two hundred coins");
  Frame();
  EXPECT_GT(text.lineWidths().size(), 1u);
  EXPECT_LE(text.textExtent().y, 200.5f);
}

}  // namespace
}  // namespace tipper
