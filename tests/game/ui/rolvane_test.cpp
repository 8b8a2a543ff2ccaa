#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_module.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/scene/screen.h"
#include "game/ui/lists/numbered_list_source.h"
#include "game/ui/lists/scroll_rect_adjust.h"
#include "game/ui/ui_types.h"

namespace tipper {
namespace {

/// A vertical recycling list of `count` rows of 100 units in a view 300 units high.
class RolvaneTest : public testing::Test {
 protected:
  void Build(int count, float viewLength = 300) {
    RegisterCanvasTypes(runtime.types());
    RegisterUiTypes(runtime.types());
    runtime.CreateScene("test", 0);
    runtime.SetActiveScene(runtime.scenes().front());
    Screen::SetSize({1280, 720});
    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    SceneObject& templates = SceneObject::Create("Templates", &root);
    templates.AddComponent<RectTransform>();
    templates.SetActive(false);
    SceneObject& cell = SceneObject::Create("Cell", &templates);
    cell.AddComponent<RectTransform>();
    cellTemplate = &cell.AddComponent<NumberedCellView>();
    cellTemplate->cellIdentifier = "row";

    SceneObject& view = SceneObject::Create("List", &root);
    view.AddComponent<RectTransform>().SetSizeDelta({300, viewLength});
    SceneObject& content = SceneObject::Create("Content", &view);
    content.AddComponent<RectTransform>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = content.GetComponent<RectTransform>();
    scroll.viewport = view.GetComponent<RectTransform>();
    // The list's own set-up runs as it is added, so it finds the scroll view.
    list = &view.AddComponent<Rolvane>();
    source = &view.AddComponent<NumberedListSource>();
    source->list = list;
    source->cellTemplate = cellTemplate;
    source->count = count;
    source->cellSize = 100;
    Frame();
    Frame();
  }
  void Frame() {
    runtime.clock().BeginFrame(1.0 / 60);
    runtime.RunStarts();
    runtime.RunFrameHooks();
    runtime.RunRoutines();
    runtime.RunLateHooks();
    for (Canvas* c : Canvas::RootsInDrawOrder()) c->Refresh();
    runtime.RunDestruction();
  }
  std::set<int> Shown() const {
    std::set<int> shown;
    for (int i = 0; i < list->activeCellViews().Count; ++i) {
      shown.insert(list->activeCellViews()[i]->cellIndex);
    }
    return shown;
  }
  int CellObjects() const {
    return static_cast<int>(list->activeCellViews().Count + list->recycledCellViews().Count);
  }

  Runtime runtime;
  NumberedCellView* cellTemplate = nullptr;
  Rolvane* list = nullptr;
  NumberedListSource* source = nullptr;
};

TEST_F(RolvaneTest, TenThousandRowsScrollWithOnlyTheVisibleOnesAlive) {
  Build(10000);
  EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2}));
  // Step through the whole list as a fling would: never more cells than fit.
  int most = 0;
  for (float p = 25; p < 10000 * 100; p += 1250) {  // never on a cell edge
    list->SetScrollPosition(p);
    Frame();
    const int first = static_cast<int>(p / 100);
    ASSERT_EQ(*Shown().begin(), std::min(first, 9999)) << "at " << p;
    most = std::max(most, CellObjects());
  }
  EXPECT_LE(most, 5);
  // A jump puts the row's start edge at the top; the row ending there still counts.
  list->JumpToDataIndex(4999, 0, 0, false);
  Frame();
  EXPECT_TRUE(Shown().count(4999));
  EXPECT_GE(*Shown().begin(), 4998);
}

TEST_F(RolvaneTest, ScrollingParksCellsAndReusesThem) {
  Build(10);
  list->SetScrollPosition(250);
  Frame();
  EXPECT_EQ(Shown(), (std::set<int>{2, 3, 4, 5}));
  EXPECT_EQ(list->recycledCellViews().Count, 0);  // 0 and 1 were parked, then reused for 4 and 5
  list->SetScrollPosition(0);
  Frame();
  EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2}));
  EXPECT_LE(CellObjects(), 4);
}

TEST_F(RolvaneTest, EmptyAndTinyListsLayOutNothingAndNeverDivideByZero) {
  for (int count : {0, 1, 2}) {
    Build(count);
    list->SetScrollPosition(500);
    list->Snap();
    list->JumpToDataIndex(3, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(list->activeCellViews().Count, count == 0 ? 0 : count) << count;
    EXPECT_TRUE(std::isfinite(list->ScrollPosition()));
    EXPECT_GE(list->centerDestNumber(), 0);
    EXPECT_EQ(runtime.caughtCount(), 0);
  }
}

TEST_F(RolvaneTest, LoopModeLaysTheListOutThreeTimesAndJumpsBetweenCopiesUnseen) {
  Build(3, 400);
  list->SetLoop(true);
  Frame();
  // 300 units of cells is shorter than the 400-unit view: the sizes are repeated
  // ceil(400 / 300) = 2 more times (9 cells), then laid out three times.
  EXPECT_EQ(list->GetCellViewIndexAtPosition(1e9f), 26);
  EXPECT_NEAR(list->ScrollPosition(), 900, 1e-3f);  // the middle copy starts at cell 9
  // Past the middle copy's end trigger (1800) it jumps back one copy and the fling goes on.
  list->SetLinearVelocity(-500);
  list->SetScrollPosition(1850);
  Frame();
  EXPECT_NEAR(list->ScrollPosition(), 950, 500.0f / 60 + 0.01f);  // glided on for a frame
  EXPECT_NE(list->LinearVelocity(), 0);
  // A jump picks the nearest of the data index's candidates.
  list->JumpToDataIndex(1, 0, 0, false);
  EXPECT_NEAR(list->ScrollPosition(), 700, 1e-3f);
}

TEST_F(RolvaneTest, AnEasedJumpRunsOnRealTimeAndReportsItsStartAndEnd) {
  Build(20);
  list->spacing = 0;
  std::vector<bool> tweening;
  list->scrollerTweeningChanged = [&](Rolvane&, bool on) { tweening.push_back(on); };
  int completed = 0;
  list->JumpToDataIndex(4, 0, 0, true, Ease::kLinear, 0.2f, [&] { ++completed; });
  EXPECT_TRUE(list->IsTweening());
  Frame();
  Frame();
  Frame();
  Frame();
  Frame();
  Frame();
  EXPECT_GT(list->ScrollPosition(), 0);
  EXPECT_LT(list->ScrollPosition(), 400);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_NEAR(list->ScrollPosition(), 400, 1e-3f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweening, (std::vector<bool>{true, false}));
  EXPECT_FALSE(list->IsTweening());
}

TEST_F(RolvaneTest, ASnapCentresTheCellUnderTheWatchPointAndReportsTheCentredItem) {
  Build(12);  // four items listed three times over
  list->snapping = true;
  std::vector<int> reported;
  list->DragEndEvent.AddListener([&](int item) { reported.push_back(item); });
  int snappedCell = -1;
  list->scrollerSnapped = [&](Rolvane&, int cell, int) { snappedCell = cell; };
  list->SetScrollPosition(730);  // cell 7 under the watch point at the view's start
  Frame();
  PointerEventData drag;
  list->OnEndDrag(drag);  // slow enough: snaps at once
  EXPECT_EQ(snappedCell, 7);
  EXPECT_EQ(reported, (std::vector<int>{(7 + 2) % 4}));
  EXPECT_NEAR(list->ScrollPosition(), 700, 1e-3f);
}

TEST_F(RolvaneTest, ReloadingWithAFactorPutsTheListAtThatFractionOfItsLength) {
  Build(10);
  list->ReloadData(1);
  Frame();
  EXPECT_NEAR(list->GetScrollRect()->verticalNormalizedPosition(), 0, 1e-4f);
  EXPECT_EQ(*Shown().rbegin(), 9);
}

/// Rows of two kinds of plain cells: even rows are headings 150 units long,
/// odd rows are lines of 50.
class TwoKindSource : public IRolvaneDelegate {
 public:
  int GetNumberOfCells(Rolvane&) override { return 20; }
  float GetCellViewSize(Rolvane&, int dataIndex) override { return dataIndex % 2 ? 50 : 150; }
  RolvaneCellView* GetCellView(Rolvane& list, int dataIndex, int) override {
    RolvaneCellView* cell = list.GetCellView(dataIndex % 2 ? *line : *heading);
    cell->parentRolvane = &list;
    cell->dataIndex = dataIndex;
    return cell;
  }
  RolvaneCellView* heading = nullptr;
  RolvaneCellView* line = nullptr;
};

TEST_F(RolvaneTest, PlainCellsAreReusedOnlyByCellsOfTheirOwnKind) {
  Build(0);
  SceneObject& templates = *cellTemplate->object().parent();  // inactive, so not found by name
  TwoKindSource kinds;
  for (auto [slot, name] : {std::pair{&kinds.heading, "heading"}, {&kinds.line, "line"}}) {
    SceneObject& cell = SceneObject::Create(name, &templates);
    cell.AddComponent<RectTransform>();
    *slot = &cell.AddComponent<RolvaneCellView>();
    (*slot)->cellIdentifier = name;
  }
  list->SetDelegate(&kinds);
  Frame();
  for (float p = 0; p < 1500; p += 130) {
    list->SetScrollPosition(p);
    Frame();
    for (int i = 0; i < list->activeCellViews().Count; ++i) {
      const RolvaneCellView& cell = *list->activeCellViews()[i];
      ASSERT_TRUE(cell.active);
      ASSERT_EQ(cell.cellIdentifier, cell.dataIndex % 2 ? "line" : "heading") << "at " << p;
      ASSERT_EQ(cell.object().GetComponent<RectTransform>()->sizeDelta().y,
                cell.dataIndex % 2 ? 50 : 150);
    }
  }
  EXPECT_LE(CellObjects(), 10);
}

TEST(ScrollRectAdjustSums, LayoutSizesAndNormalisedPositions) {
  EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(5, 80, 10, 40), 480);
  EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(480, 80, 10, 40), 5);
  EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(480, 0, 0, 40), 0);
  struct Case {
    int index;
    float expected;
  } cases[] = {{0, 0}, {5, 0.4f}, {19, 1}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CacualteNormalizedPosition(c.index, 20, 4), c.expected);
  }
  EXPECT_EQ(ScrollRectAdjust::CacualteNormalizedPosition(3, 0, 0), 0);
  float free = 0, anchor = 0, pivot = 0;
  const Vec2 range = ScrollRectAdjust::GetPositionRange(free, anchor, pivot, 400, 1000, 1, 1, 1);
  EXPECT_FLOAT_EQ(range.x, 0);
  EXPECT_FLOAT_EQ(range.y, 600);
}

}  // namespace
}  // namespace tipper
