#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_harness.h"
#include "engine/core/object.h"
#include "game/devtools/devtools_types.h"
#include "game/devtools/frame_rate_displays.h"
#include "game/devtools/placement_aids.h"
#include "game/devtools/scene_object_selector.h"
#include "game/devtools/selector_condition.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

class DevtoolsTest : public testing_support::UiTest {
 protected:
  DevtoolsTest() {
    RegisterDevtoolsTypes(runtime().types());
    site = &SceneObject::Create("Site");
    selector = &site->AddComponent<SceneObjectSelector>();
    selector->OnReset();
  }
  SceneObject& Child(const char* name, SceneObject* parent = nullptr, const char* tag = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent ? parent : site);
    if (tag) o.SetTag(tag);
    return o;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Ref<Component>& r : selector->results) names.push_back(r ? r->object().name() : "-");
    return names;
  }
  template <class C>
  C& Condition() {
    C& c = site->AddComponent<C>();
    c.OnReset();
    return c;
  }

  SceneObject* site = nullptr;
  SceneObjectSelector* selector = nullptr;
};

using NameList = std::vector<std::string>;

TEST_F(DevtoolsTest, TheSearchTakesTheRootsInOrderAndLogsAMissingOne) {
  SceneObject& a = Child("A");
  Child("A1", &a);
  Child("B").SetActive(false);
  selector->SearchType();
  EXPECT_EQ(Names(), (NameList{"Site", "A", "A1", "B"}));
  selector->includeInactive = false;
  selector->roots.insert(selector->roots.begin(), Ref<Transform>());
  LogCapture log;
  selector->SearchType();
  EXPECT_EQ(Names(), (NameList{"Site", "A", "A1"}));
  EXPECT_TRUE(log.Contains("Null Root Item Elemnt At Index0"));
}

TEST_F(DevtoolsTest, NameConditionsIgnoreCaseAndEmptyWordsAndDropDestroyedResults) {
  for (const char* name : {"Door_L", "BIGDOOR", "trapdoor", "Window"}) Child(name);
  auto& names = Condition<SelectorNameCondition>();
  names.selfExceptWords = {""};
  names.CullResultWithResearch();
  EXPECT_EQ(Names().size(), 5u);  // the site and its four
  names.selfExpectWords = {"door"};
  names.CullResultWithResearch();
  EXPECT_EQ(Names(), (NameList{"Door_L", "BIGDOOR", "trapdoor"}));

  selector->SearchType();
  DestroyImmediate(*FindObject("Window"));
  names.selfExpectWords.clear();
  names.CullResult();
  EXPECT_EQ(Names().size(), 4u);
}

TEST_F(DevtoolsTest, TagsMatchAsSubstringsAndComponentsByTypeName) {
  Child("Car", nullptr, "Car");
  Child("Police", nullptr, "PoliceCar");
  Child("Box", nullptr, "Crate").AddComponent<RectTransform>();
  auto& tags = Condition<SelectorTagAndLayerCondition>();
  tags.exceptTags = {"Car"};
  tags.CullResultWithResearch();
  EXPECT_EQ(Names(), (NameList{"Site", "Box"}));
  tags.exceptTags.clear();
  tags.expectTags = {""};
  tags.CullResultWithResearch();
  EXPECT_EQ(Names().size(), 4u);

  auto& has = Condition<SelectorComponentCondition>();
  has.targetComponentName = "RectTransform";
  has.expectComponent = true;
  has.CullResultWithResearch();
  EXPECT_EQ(Names(), (NameList{"Box"}));
}

TEST_F(DevtoolsTest, TransformConditionsCompareOneValueAndAnUnknownFlagKeepsNothing) {
  Child("Up").transform().SetLocalPosition({0, 2, 0});
  Child("Down").transform().SetLocalPosition({0, -1, 0});
  auto& values = Condition<SelectorTransformCondition>();
  values.flag = 1;
  selector->SearchType();
  values.CullTranformLocalPositionY();
  EXPECT_EQ(Names(), (NameList{"Up"}));
  values.flag = 2;
  selector->SearchType();
  LogCapture log;
  values.CullTranformLocalPositionY();
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(DevtoolsTest, RenamingCountsChildrenAndReplacesAnEarlierCount) {
  struct Case {
    const char* name;
    int children;
    const char* renamed;
  };
  for (const Case& c :
       {Case{"Crates", 12, "Crates:12"}, Case{"Crates:12", 3, "Crates:3"},
        Case{"A:B:7", 2, "A:B:2"}, Case{"End:", 1, "End::1"}, Case{"Mark: -4 ", 0, "Mark:0"}}) {
    SceneObject& o = SceneObject::Create(c.name);
    for (int i = 0; i < c.children; ++i) SceneObject::Create("c", &o);
    SceneObjectSelector::RenameWithChildCount(o);
    EXPECT_EQ(o.name(), c.renamed) << c.name;
  }
  SceneObject& row = Child("Row");
  Child("First", &row);
  Child("Last", &row);
  EXPECT_EQ(SceneObjectSelector::FirstOrLastChildren(row, 3)->name(), "Last");
  EXPECT_EQ(SceneObjectSelector::FirstOrLastChildren(row, -2)->name(), "First");
  EXPECT_EQ(SceneObjectSelector::FirstOrLastChildren(Child("Empty"), 1), nullptr);
}

TEST_F(DevtoolsTest, FilterTextsAndSubAssetKinds) {
  using Kind = SceneObjectSelector::AssetType;
  EXPECT_EQ(SceneObjectSelector::GetFilterStr(Kind::All), "t:object");
  EXPECT_EQ(SceneObjectSelector::GetFilterStr(Kind::Texture), "t:Texture");
  EXPECT_EQ(SceneObjectSelector::GetFilterStr("engine.Material"), "t:Material ");
  EXPECT_EQ(SceneObjectSelector::GetFilterStr("Component"), "t:Script ");
  EXPECT_EQ(SceneObjectSelector::GetFilterStr("SceneObject"), "t:Template ");
  EXPECT_TRUE(SceneObjectSelector::IsSubAssetType(Kind::Sprite));
  EXPECT_FALSE(SceneObjectSelector::IsSubAssetType(Kind::Texture));
  EXPECT_TRUE(SceneObjectSelector::IsSubAssetType("engine.Mesh"));
  LogCapture log;
  EXPECT_FALSE(SceneObjectSelector::IsSubAssetType("Banana"));
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(DevtoolsTest, TheGridFillsRowsThenLayersAndSnappingRoundsHalvesTowardZero) {
  auto& grid = site->AddComponent<GridSetPosition>();
  EXPECT_EQ(grid.PositionOf(7), Vec3(20, 0, 10));
  EXPECT_EQ(grid.PositionOf(26), Vec3(10, 0, 0));
  grid.offset = {10, 3, 10};
  EXPECT_EQ(grid.PositionOf(26).y, 3);
  grid.columnCount = 0;  // a typo must not divide by zero
  EXPECT_EQ(grid.PositionOf(2), Vec3(0, 0, 20));

  for (auto [value, unit, snapped] : {std::tuple{1.5f, 1.0f, 1.0f},
                                      {1.6f, 1.0f, 2.0f},
                                      {-1.6f, 1.0f, -2.0f},
                                      {-1.5f, 1.0f, -1.0f},
                                      {7.3f, 0.0f, 7.3f},
                                      {7.3f, -2.0f, 7.3f},
                                      {44, 15, 45}}) {
    EXPECT_EQ(SnapTransformValue::Snap(value, unit), snapped) << value << " by " << unit;
  }
}

TEST_F(DevtoolsTest, AParentMovesWithoutItsChildrenAndAColourReadsAsBytes) {
  SceneObject& parent = Child("Parent");
  SceneObject& kid = Child("Kid", &parent);
  kid.transform().SetPosition({1, 1, 1});
  auto& anchor = parent.AddComponent<AnchorLocalPosition>();
  anchor.targetPosition = {5, 0, 0};
  anchor.SetToTargetPositionWithoutChangeChildren();
  EXPECT_EQ(parent.transform().localPosition(), Vec3(5, 0, 0));
  EXPECT_EQ(kid.transform().position(), Vec3(1, 1, 1));

  auto& colour = site->AddComponent<GetColorData>();
  colour.GetColor();
  EXPECT_EQ(colour.colordata, "255,255,255,255");
  colour.nowColor = {0.5f, 0, 1, 0.2f};
  colour.GetColor();
  EXPECT_EQ(colour.colordata, "127,0,255,255");
}

TEST_F(DevtoolsTest, FrameRatesAreCountedOnRealTime) {
  SceneObject& o = Element("Fps", {200, 40}).object();
  auto& fps = o.AddComponent<ShowFPS>();
  fps.frameText = &o.AddComponent<Text>();
  SceneObject& p = Element("Info", {200, 40}).object();
  auto& info = p.AddComponent<ShowTestInfo>();
  info.info = &p.AddComponent<Text>();
  Frames(61, 1.0 / 30);  // past the first interval, which counts its starting frame too
  EXPECT_NEAR(fps.f_Fps, 30, 0.01);
  EXPECT_EQ(fps.frameText->text().substr(0, 4), "FPS:");
  EXPECT_EQ(fps.frameText->text().size(), std::string("FPS:30.00").size());
  EXPECT_EQ(info.info->text(), "30 FPS");
}

TEST_F(DevtoolsTest, TemplatesSortByNameAndReportClashes) {
  auto& list = site->AddComponent<SceneObjectTemplateList>();
  for (const char* name : {"Tree", "Barrel", "Tree"}) list.templates.emplace_back(&Child(name));
  list.templates.emplace_back();
  LogCapture log;
  list.SortTemplateList();
  ASSERT_EQ(list.templates.size(), 3u);
  EXPECT_EQ(list.templates[0]->name(), "Barrel");
  EXPECT_TRUE(log.Contains("Error name Conflict with element index 1 and 2"));
  EXPECT_EQ(list.GetTemplate("Tree"), list.templates[2].get());
  EXPECT_EQ(list.GetTemplate("Rock"), nullptr);

  SceneObject& source = Child("Lamp");
  source.transform().SetLocalPosition({1, 2, 3});
  source.transform().SetLocalScale(Vec3(2));
  SceneObject& target = SceneObject::Create("New");
  target.transform().SetLocalScale(Vec3(0.5f));
  SceneObjectTemplateReplace::CopyTransformInfo(source.transform(), target.transform(), false,
                                                true);
  EXPECT_EQ(target.name(), "Lamp");
  EXPECT_EQ(target.transform().parent(), &site->transform());
  EXPECT_EQ(target.transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(target.transform().localScale(), Vec3(0.5f));
}

}  // namespace
}  // namespace tipper
