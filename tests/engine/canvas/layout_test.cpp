/*
 * Checks the rectangles and draw lists that a canvas produces after a frame, mostly on a 1280 by
 * 720 screen where one unit is one pixel. Tests build elements under the fixture's root, call
 * Frame to lay them out, and compare screenRect, layoutPasses or drawList with figures worked out
 * by hand. A new element sits in the middle of its parent, so the sums often start from (640,
 * 360). Setters take effect on screen at the next Frame, or at once through LayoutNow. Anchored y
 * grows upwards and screen y downwards, which is why signs flip between the two.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/scene/screen.h"

namespace tipper {
namespace {

using LayoutTest = CanvasTest;

// The tolerance of a twentieth of a pixel absorbs float rounding from fractional scale factors
// without hiding a misplaced unit.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.05f);
  EXPECT_NEAR(r.y, y, 0.05f);
  EXPECT_NEAR(r.width, w, 0.05f);
  EXPECT_NEAR(r.height, h, 0.05f);
}

TEST_F(LayoutTest, AnchorsAndScalerFollowTheScreen) {
  // The factor is the expected result for a screen against the 1280 by 720 reference. At 1024x768
  // the width ratio is 0.8 and the height ratio 1.0667: match 0 takes the width's, match 1 the
  // height's, and 0.5 their geometric mean, sqrt(0.8 * 1.0667) = 0.92376. kFitReference takes the
  // smaller ratio whatever the match.
  struct Case {
    IVec2 screen;
    float match;
    float factor;
    CanvasScaler::ScaleMode mode = CanvasScaler::ScaleMode::kScaleWithScreenSize;
  };
  constexpr auto kFit = CanvasScaler::ScaleMode::kFitReference;
  const Case cases[] = {
      {{1280, 720}, 0.5f, 1.0f},        {{1920, 1080}, 0.5f, 1.5f},  // 16:9
      {{1024, 768}, 0.5f, 0.92376f},    {{1024, 768}, 0.0f, 0.8f},   // 4:3
      {{2560, 1080}, 0.5f, 1.73205f},   {{2560, 1080}, 1.0f, 1.5f},  // 21:9
      {{1024, 768}, 0.5f, 0.8f, kFit},  {{2560, 1080}, 0.5f, 1.5f, kFit},
      {{3840, 2160}, 0.5f, 3.0f, kFit},
  };
  // Upper right corner, 20 units in; a bar along the bottom, 10 units from each side.
  RectTransform& corner = Element("Corner", {200, 100});
  corner.SetAnchorMin({1, 1});
  corner.SetAnchorMax({1, 1});
  corner.SetPivot({1, 1});
  corner.SetAnchoredPosition({-20, -20});
  RectTransform& bar = Element("Bar", {0, 80});
  bar.SetAnchorMin({0, 0});
  bar.SetAnchorMax({1, 0});
  bar.SetPivot({0.5f, 0});
  // With anchors on both sides, the offsets are distances from the anchored edges, so the right
  // one is negative to lie inside.
  bar.SetOffsetMin({10, 0});
  bar.SetOffsetMax({-10, 80});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    root->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    root->GetComponent<CanvasScaler>()->uiScaleMode = c.mode;
    // Neighbouring cases can share a screen size and differ only in match, so the canvas is marked
    // dirty here instead of relying on the size change to bring a new layout.
    canvas->SetDirty();
    Screen::SetSize(c.screen);
    Frame();
    float s = c.factor, w = static_cast<float>(c.screen.x), h = static_cast<float>(c.screen.y);
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
    // The right edge is 20 units in and the box 200 wide, hence 220. At 1920x1080 that gives x =
    // 1920 - 330 = 1590, y = 30 and a size of 300 by 150.
    ExpectRect(corner.screenRect(), w - 220 * s, 20 * s, 200 * s, 100 * s);
    ExpectRect(bar.screenRect(), 10 * s, h - 80 * s, w - 20 * s, 80 * s);
  }
}

TEST_F(LayoutTest, ARowThatLeavesSizesAloneKeepsEachChildsOwnFromTheFirstFrame) {
  RectTransform& row = Element("Row", {600, 80});
  auto& group = row.object().AddComponent<HorizontalLayoutGroup>();
  group.spacing = 20;
  // With control and expansion both off, the group only places its children, and their own sizes
  // must survive.
  group.childControlWidth = group.childControlHeight = false;
  group.childForceExpandWidth = group.childForceExpandHeight = false;
  RectTransform& a = Element("A", {200, 72}, &row.object());
  RectTransform& b = Element("B", {100, 40}, &row.object());
  Frame();
  ExpectRect(a.screenRect(), 640 - 300, 360 - 40, 200, 72);
  // B starts after A's 200 and the spacing of 20. The heights differ, yet both tops align with the
  // row's top at 360 - 40 = 320.
  ExpectRect(b.screenRect(), 640 - 300 + 220, 360 - 40, 100, 40);
}

TEST_F(LayoutTest, ARectangleMovedUnderAnotherParentKeepsItsPlaceOnTheScreen) {
  RectTransform& panel = Element("Panel", {400, 300});
  panel.SetAnchoredPosition({-200, 100});
  // The cases cover anchors at a point and anchors that stretch. In the stretched one a size of
  // -40 means 360 pixels in the 400 wide panel but would mean 1240 under the root, so keeping the
  // place requires new offsets, not just a new position.
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, size;
  } cases[] = {{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {120, 50}},  // a point at the top
               {{0, 1}, {1, 1}, {0.5f, 1}, {-40, 50}},        // stretched across
               {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {120, 50}}};
  for (const Case& c : cases) {
    RectTransform& box = Element("Box", c.size, &panel.object());
    box.SetAnchorMin(c.anchorMin);
    box.SetAnchorMax(c.anchorMax);
    box.SetPivot(c.pivot);
    box.SetAnchoredPosition({30, -20});
    Frame();
    // Copied by value, because the rectangle is laid out again after each move.
    const Rect before = box.screenRect();
    box.object().SetParent(root, true);
    Frame();
    ExpectRect(box.screenRect(), before.x, before.y, before.width, before.height);
    // The way back is checked as well, so an error that shows only when entering a smaller parent
    // is caught.
    box.object().SetParent(&panel.object(), true);
    Frame();
    ExpectRect(box.screenRect(), before.x, before.y, before.width, before.height);
    DestroyImmediate(box.object());
  }
}

TEST_F(LayoutTest, GroupsGiveInactiveChildrenNoRoom) {
  RectTransform& column = Element("Column", {300, 400});
  auto& group = column.object().AddComponent<VerticalLayoutGroup>();
  group.padding = {5, 5, 5, 5};
  group.spacing = 10;
  // Otherwise the rows would share the column's spare height and not stay at their preferred 50.
  group.childForceExpandHeight = false;
  std::vector<RectTransform*> rows;
  for (const char* name : {"A", "B", "C"}) {
    RectTransform& row = Element(name, {10, 10}, &column.object());
    row.object().AddComponent<LayoutElement>().preferredHeight = 50;
    rows.push_back(&row);
  }
  rows[1]->object().SetActive(false);
  Frame();
  // The column's top is at 720 / 2 - 200 = 160 on screen.
  ExpectRect(rows[0]->screenRect(), 640 - 150 + 5, 160 + 5, 290, 50);
  ExpectRect(rows[2]->screenRect(), 640 - 150 + 5, 160 + 5 + 50 + 10, 290, 50);

  rows[1]->object().SetActive(true);
  Frame();
  // With B active again, C has two rows and two gaps above it: 165 + 120 = 285, where it was 225
  // before.
  EXPECT_NEAR(rows[2]->screenRect().y, 160 + 5 + 2 * (50 + 10), 0.05f);

  // A row shares spare room by flexibility; a grid fills rows from the top left.
  RectTransform& line = Element("Line", {400, 50});
  auto& across = line.object().AddComponent<HorizontalLayoutGroup>();
  // Forced expansion would give the fixed child a share of the spare width too.
  across.childForceExpandWidth = false;
  RectTransform& fixed = Element("Fixed", {0, 0}, &line.object());
  fixed.object().AddComponent<LayoutElement>().preferredWidth = 100;
  RectTransform& stretchy = Element("Stretchy", {0, 0}, &line.object());
  stretchy.object().AddComponent<LayoutElement>().flexibleWidth = 1;
  RectTransform& grid = Element("Grid", {250, 300});
  auto& cells = grid.object().AddComponent<GridLayoutGroup>();
  // Two cells and a gap take 210 of the 250 units; a third would need 320, so each row holds two.
  cells.cellSize = {100, 50};
  cells.spacing = {10, 10};
  std::vector<RectTransform*> items;
  for (const char* name : {"0", "1", "gone", "2"})
    items.push_back(&Element(name, {1, 1}, &grid.object()));
  items[2]->object().SetActive(false);
  Frame();
  EXPECT_NEAR(fixed.screenRect().width, 100, 0.05f);
  // The line is 400 wide and 100 go to the fixed child, so the only flexible one receives the
  // remaining 300.
  EXPECT_NEAR(stretchy.screenRect().width, 300, 0.05f);
  EXPECT_NEAR(stretchy.screenRect().x, 640 - 200 + 100, 0.05f);
  Rect g = grid.screenRect();
  ExpectRect(items[1]->screenRect(), g.x + 110, g.y, 100, 50);
  // The inactive item takes no cell, so the item named 2 is third: first column, one row down at
  // 50 + 10 = 60.
  ExpectRect(items[3]->screenRect(), g.x, g.y + 60, 100, 50);
}

TEST_F(LayoutTest, AGraphicOnAPlainObjectGetsARectangle) {
  SceneObject& plain = SceneObject::Create("Plain", root);
  plain.AddComponent<UiImage>();
  // Fetched after the image is added, since adding it is what gives the object a RectTransform.
  auto* rt = dynamic_cast<RectTransform*>(&plain.transform());
  ASSERT_NE(rt, nullptr);
  rt->SetAnchoredPosition({5, 6});
  Frame();
  EXPECT_NEAR(rt->screenRect().center().x, 645, 0.01f);
  // An anchored y of 6 is upwards, so the screen value is 360 - 6 = 354.
  EXPECT_NEAR(rt->screenRect().center().y, 354, 0.01f);
  EXPECT_EQ(canvas->drawList().vertices.size(), 4u);
}

TEST_F(LayoutTest, ContentSizeFitterTakesWhatItsGroupAsks) {
  RectTransform& content = Element("Content", {200, 0});
  auto& group = content.object().AddComponent<VerticalLayoutGroup>();
  group.spacing = 4;
  content.object().AddComponent<ContentSizeFitter>().verticalFit =
      ContentSizeFitter::FitMode::kPreferredSize;
  for (const char* name : {"A", "B", "C"}) {
    // Only a minimum is set, and the fitter asks for the preferred height, so the preferred size
    // has to be at least the minimum.
    Element(name, {1, 1}, &content.object()).object().AddComponent<LayoutElement>().minHeight = 30;
  }
  LayoutNow(content.object());  // read at once, before the frame's layout
  // Three rows of 30 and two gaps of 4 make 98, in place of the height of 0 it was created with.
  EXPECT_NEAR(content.rect().height, 3 * 30 + 2 * 4, 0.05f);

  // Wrapped text asks for the height of the lines it takes at the width it gets.
  Text& tip = Element("Tip", {1, 1}, &content.object()).object().AddComponent<Text>();
  tip.SetText("Scoop the gravel and load the truck before the time runs out");
  Frame();
  // At least three lines prove that the text wrapped, without which the height check below would
  // say little.
  ASSERT_GT(tip.lineWidths().size(), 2u);
  EXPECT_NEAR(tip.rectTransform()->rect().width, 200, 0.05f);
  // The text is a fourth child and adds a third gap: 90 + 12 plus the height of its wrapped lines.
  EXPECT_NEAR(content.rect().height, 3 * 30 + 3 * 4 + tip.textExtent().y, 0.5f);
}

TEST_F(LayoutTest, ACanvasWhereNothingChangedDoesNoLayoutWork) {
  Text& label = Element("Label", {300, 60}).object().AddComponent<Text>();
  label.SetText("Play");
  SceneObject& truck = SceneObject::Create("Truck");  // a 3D object elsewhere
  Frame();
  // Taken after the first frame, which has to lay out the new label and is not part of the
  // comparison.
  int passes = canvas->layoutPasses();
  Frame();
  truck.transform().SetLocalPosition({3, 0, 1});
  Frame();
  label.SetText("Play");  // the same text is no change
  Frame();
  EXPECT_EQ(canvas->layoutPasses(), passes);

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes run in order on the same label and are not undone. The later ones must therefore
  // cost a pass while the label is inactive.
  const Change changes[] = {
      {"text", [&] { label.SetText("Garage"); }},
      {"colour",
       [&] {
         label.SetColor({1, 0, 0, 1});
       }},
      {"anchored position",
       [&] {
         label.rectTransform()->SetAnchoredPosition({5, 5});
       }},
      {"activation", [&] { label.object().SetActive(false); }},
      {"sibling order",
       [&] {
         // Creating the element and moving it are two changes in one frame, and they still cost a
         // single pass.
         Element("Other", {1, 1}).object().SetAsFirstSibling();
       }},
      {"screen size",
       [&] {
         Screen::SetSize({1920, 1080});
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    Frame();
    EXPECT_EQ(canvas->layoutPasses(), passes + 1);
    // Read again for each change, so that one wrong count does not make the following ones fail as
    // well.
    passes = canvas->layoutPasses();
  }
}

TEST_F(LayoutTest, ConsecutiveQuadsOfOneTextureBatch) {
  Image pixels;
  pixels.width = pixels.height = 4;
  // 4 by 4 pixels of 4 bytes each, all opaque white.
  pixels.rgba.assign(64, 255);
  auto atlas = Texture::FromImage(pixels);
  auto other = Texture::FromImage(pixels);
  for (int i = 0; i < 10; ++i) Panel("Icon", {20, 20}).SetTexture(atlas);
  Frame();
  EXPECT_EQ(canvas->drawList().commands.size(), 1u);
  // A quad is two triangles, so six indices.
  EXPECT_EQ(canvas->drawList().commands[0].indexCount, 10u * 6);

  // Another texture between breaks the run; a mask starts a clipped one.
  Panel("Badge", {20, 20}).SetTexture(other);
  Panel("Icon", {20, 20}).SetTexture(atlas);
  UiImage& window = Panel("Window", {100, 100});
  window.object().AddComponent<RectMask>();
  window.SetTexture(atlas);
  Panel("Inside", {20, 20}, &window.object()).SetTexture(atlas);
  Frame();
  // Kept as a reference and read again after a later Frame, so it depends on the canvas refilling
  // the same list.
  const auto& commands = canvas->drawList().commands;
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[1].texture, other);
  // A negative z marks a command without a clip.
  EXPECT_LT(commands[2].clip.z, 0);
  // The clip is the window's rectangle on screen: 100 by 100 around (640, 360).
  EXPECT_EQ(commands[3].clip, Vec4(590, 310, 100, 100));

  // Plain panels and their labels share the glyph atlas: one run for them all.
  for (SceneObject* child : std::vector<SceneObject*>(root->children())) DestroyImmediate(*child);
  for (int i = 0; i < 5; ++i) {
    UiImage& plate = Panel("Plate", {200, 40});
    Element("Label", {200, 40}, &plate.object()).object().AddComponent<Text>().SetText("Go");
  }
  Frame();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].shade, UiShade::kText);
  // Each of the five plates is one quad and its label two glyphs, three quads in all, giving 5 * 6
  // * 3 = 90 indices.
  EXPECT_EQ(commands[0].indexCount, 5u * 6 * 3);
}

TEST_F(LayoutTest, FilledAndSlicedImagesCoverTheirShare) {
  UiImage& bar = Panel("Bar", {200, 100});
  bar.SetType(UiImage::ImageType::kFilled);
  bar.SetFillMethod(UiImage::FillMethod::kHorizontal);
  bar.SetFillAmount(0.25f);
  Frame();
  const UiDrawList& list = canvas->drawList();
  ASSERT_EQ(list.vertices.size(), 4u);
  float right = 0;
  for (const UiVertex& v : list.vertices) right = std::max(right, v.position.x);
  // The bar starts at 640 - 100 = 540, and a quarter of its 200 units is 50.
  EXPECT_NEAR(right, 540 + 50, 0.01f);

  // A radial fill of a quarter from the top, clockwise, covers the upper right quadrant.
  bar.SetFillMethod(UiImage::FillMethod::kRadial360);
  bar.SetFillOrigin(2);
  Frame();
  float area = 0;
  for (size_t i = 0; i < list.indices.size(); i += 3) {
    Vec2 a = list.vertices[list.indices[i]].position,
         b = list.vertices[list.indices[i + 1]].position;
    Vec2 c = list.vertices[list.indices[i + 2]].position;
    // Half the cross product of two edges is a triangle's area; the absolute value makes its
    // winding irrelevant. Summing over the index list counts the triangles that are drawn, which
    // the vertices alone would not show.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    for (Vec2 p : {a, b, c}) {
      EXPECT_GE(p.x, 640 - 0.01f);
      EXPECT_LE(p.y, 360 + 0.01f);
    }
  }
  // The area catches a fill that stays in the right quadrant but covers only part of it: 20000 / 4
  // = 5000.
  EXPECT_NEAR(area, 200 * 100 / 4, 0.5f);

  Image pixels;
  pixels.width = pixels.height = 30;
  pixels.rgba.assign(30 * 30 * 4, 255);
  bar.SetTexture(Texture::FromImage(pixels));
  bar.SetType(UiImage::ImageType::kSliced);
  bar.SetBorder({10, 10, 10, 10});
  Frame();
  // Borders of 10 on a picture of 30 leave a middle on both axes, so the image is cut into 3 by 3
  // quads of four vertices.
  EXPECT_EQ(list.vertices.size(), 9u * 4);
}

}  // namespace
}  // namespace tipper
