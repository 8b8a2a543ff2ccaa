/*
 * Checks the developer tools against small scenes built in code: the scene search and its
 * conditions, name and asset helpers, placement aids, readouts, and the panels for video and saved
 * settings. Most search tests share one selector on the "Site" object. A search fills its results,
 * and conditions added to the same object then cull that list in place. CullResultWithResearch
 * searches before it culls, while CullResult takes the results as they are, so the order of calls
 * decides what a condition gets to see.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../ui/ui_harness.h"
#include "engine/canvas/selectable.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_render_types.h"
#include "game/devtools/devtools_types.h"
#include "game/devtools/frame_rate_displays.h"
#include "game/devtools/inspection_aids.h"
#include "game/devtools/medai_player_test_demo.h"
#include "game/devtools/placement_aids.h"
#include "game/devtools/scene_object_selector.h"
#include "game/devtools/sdk_demo_scene.h"
#include "game/devtools/selector_condition.h"
#include "game/devtools/selector_render_conditions.h"
#include "game/devtools/test_scripts.h"
#include "game/gameplay/gameplay_types.h"
#include "platform/date_time.h"
#include "platform/preferences.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

class DevtoolsTest : public testing_support::UiTest {
 protected:
  DevtoolsTest() {
    RegisterDevtoolsTypes(runtime().types());
    RegisterRenderTypes(runtime().types());
    RegisterGameplayTypes(runtime().types());
    site = &SceneObject::Create("Site");
    selector = &site->AddComponent<SceneObjectSelector>();
    // Called by hand to put the selector in its reset state. The tests count on it then having the
    // site as its root and including inactive objects.
    selector->OnReset();
  }
  // Without a parent the object goes directly under the site and so inside the searched tree.
  // Creation order matters, since the expected result lists follow it.
  SceneObject& Child(const char* name, SceneObject* parent = nullptr, const char* tag = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent ? parent : site);
    if (tag) o.SetTag(tag);
    return o;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // A result whose component was destroyed reads as "-" instead of being dereferenced.
    for (const Ref<Component>& r : selector->results) names.push_back(r ? r->object().name() : "-");
    return names;
  }
  template <class C>
  C& Condition() {
    // The condition is given no selector; it works on the one it shares its object with. Its reset
    // can also change what that selector looks for, so adding a condition may affect later
    // searches.
    C& c = site->AddComponent<C>();
    c.OnReset();
    return c;
  }

  // Both are set in the constructor and belong to the scene, not to the fixture.
  SceneObject* site = nullptr;
  SceneObjectSelector* selector = nullptr;
};

using NameList = std::vector<std::string>;

TEST_F(DevtoolsTest, TheSearchTakesTheRootsInOrderAndLogsAMissingOne) {
  SceneObject& a = Child("A");
  Child("A1", &a);
  Child("B").SetActive(false);
  selector->SearchType();
  // Parents come before their children and a branch is finished before the next begins, so A1
  // precedes B; B is found although it is inactive.
  EXPECT_EQ(Names(), (NameList{"Site", "A", "A1", "B"}));
  selector->includeInactive = false;
  // An empty root goes first, so the message must name index 0 and the search must still go on to
  // the site.
  selector->roots.insert(selector->roots.begin(), Ref<Transform>());
  LogCapture log;
  selector->SearchType();
  EXPECT_EQ(Names(), (NameList{"Site", "A", "A1"}));
  EXPECT_TRUE(log.Contains("Null Root Item Elemnt At Index0"));
}

TEST_F(DevtoolsTest, NameConditionsIgnoreCaseAndEmptyWordsAndDropDestroyedResults) {
  for (const char* name : {"Door_L", "BIGDOOR", "trapdoor", "Window"}) Child(name);
  auto& names = Condition<SelectorNameCondition>();
  // Every name contains the empty string, so taking this word literally would drop all five
  // results.
  names.selfExceptWords = {""};
  names.CullResultWithResearch();
  EXPECT_EQ(Names().size(), 5u);  // the site and its four
  names.selfExpectWords = {"door"};
  names.CullResultWithResearch();
  EXPECT_EQ(Names(), (NameList{"Door_L", "BIGDOOR", "trapdoor"}));

  // A fresh search brings all five back, the window among them, before it is destroyed.
  selector->SearchType();
  DestroyImmediate(*FindObject("Window"));
  names.selfExpectWords.clear();
  LogCapture log;
  // Culls without searching, so it meets the dead entry itself. With no words left to match, the
  // destroyed window is the only loss: five become four.
  names.CullResult();
  EXPECT_EQ(Names().size(), 4u);
  EXPECT_TRUE(log.Contains("1 results were destroyed and were dropped"));
}

TEST_F(DevtoolsTest, TagsMatchAsSubstringsAndComponentsByTypeName) {
  Child("Car", nullptr, "Car");
  Child("Police", nullptr, "PoliceCar");
  Child("Box", nullptr, "Crate").AddComponent<RectTransform>();
  auto& tags = Condition<SelectorTagAndLayerCondition>();
  // "PoliceCar" contains "Car", so both vehicles go.
  tags.exceptTags = {"Car"};
  tags.CullResultWithResearch();
  EXPECT_EQ(Names(), (NameList{"Site", "Box"}));
  tags.exceptTags.clear();
  // An empty expected tag matches all four objects, the untagged site included.
  tags.expectTags = {""};
  tags.CullResultWithResearch();
  EXPECT_EQ(Names().size(), 4u);

  auto& has = Condition<SelectorComponentCondition>();
  // The component is given as text and looked up by its registered type name; the box is the only
  // object that was given one.
  has.targetComponentName = "RectTransform";
  has.expectComponent = true;
  has.CullResultWithResearch();
  EXPECT_EQ(Names(), (NameList{"Box"}));
}

TEST_F(DevtoolsTest, ImagesGoByPictureAndTheMarkerAndTheBaseOnlySearchAgain) {
  const std::pair<const char*, const char*> pictures[] = {{"Logo", "ui/logo.png"},
                                                          {"Play", "ui/button_primary.png"},
                                                          {"Help", "ui/button_secondary.png"},
                                                          {"Back", "ui/button_secondary.png"}};
  for (auto [name, sprite] : pictures) {
    Element(name, {10, 10}, site).object().AddComponent<UiImage>().SetSprite(sprite);
  }
  // Has no image, so it must never turn up while the selector looks for images.
  Child("Plain");
  auto& images = Condition<SelectorImageCondition>();
  // Adding the condition was enough to point the selector at images.
  EXPECT_EQ(selector->targetTypeName, "Image");
  images.exceptSprites = {"ui/button_secondary.png", ""};
  images.CullResultWithResearch();
  EXPECT_EQ(Names(), (NameList{"Logo", "Play"}));
  images.exceptSprites.clear();
  // The results keep scene order, not the order of this list, and one picture may match several
  // objects.
  images.expectSprites = {"ui/logo.png", "ui/button_secondary.png"};
  images.CullResultWithResearch();
  EXPECT_EQ(Names(), (NameList{"Logo", "Help", "Back"}));

  // Neither culls: each searches again and leaves every image.
  Condition<SelectorEditorFlagCondition>().CullResultWithResearch();
  EXPECT_EQ(Names().size(), 4u);
  // Drops "Play" again and leaves three, so that the four found next can only come from a new
  // search.
  images.CullResult();
  Condition<SelectorCondition>().CullResultWithResearch();
  EXPECT_EQ(Names().size(), 4u);
  EXPECT_EQ(selector->targetTypeName, "Image") << "only conditions of one kind set it";

  std::vector<Ref<Component>> repeated = selector->results;
  // The list becomes Help, empty, Logo, Logo, Play, Help, Back. Dropping the empty entry and all
  // but the last of each leaves Logo, Play, Help, Back; keeping the first of each would put Help
  // in front. The braces copy the elements before the vector shifts them.
  repeated.insert(repeated.begin(), {repeated[2], Ref<Component>(), repeated[0]});
  SelectorCondition::CullDuplicateItems(repeated);
  ASSERT_EQ(repeated.size(), 4u);
  EXPECT_EQ(repeated[0].get(), selector->results[0].get()) << "the last of each stays";
}

TEST_F(DevtoolsTest, TransformConditionsCompareOneValueAndAnUnknownFlagKeepsNothing) {
  Child("Up").transform().SetLocalPosition({0, 2, 0});
  Child("Down").transform().SetLocalPosition({0, -1, 0});
  auto& values = Condition<SelectorTransformCondition>();
  values.flag = 1;
  // The cull below does not search by itself, so the results have to be filled first.
  selector->SearchType();
  values.CullTranformLocalPositionY();
  // With flag 1 the height of 2 stays, while the site's 0 and the -1 go.
  EXPECT_EQ(Names(), (NameList{"Up"}));
  values.flag = 2;
  // The last cull left only "Up"; searching again gives the unknown flag three results to drop,
  // for which it logs one error rather than three.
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
  // Only what follows the last colon counts as an earlier count, so "A:B:7" keeps its "A:B". In
  // "End:" nothing follows, so a new colon is added. Blanks and a sign still make a number, so "
  // -4 " is replaced.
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
  // The sign chooses the end and the size does not matter: 3 gives the last of two children, -2
  // the first. With no children the answer is null.
  EXPECT_EQ(SceneObjectSelector::FirstOrLastChildren(row, 3)->name(), "Last");
  EXPECT_EQ(SceneObjectSelector::FirstOrLastChildren(row, -2)->name(), "First");
  EXPECT_EQ(SceneObjectSelector::FirstOrLastChildren(Child("Empty"), 1), nullptr);
}

TEST_F(DevtoolsTest, FilterTextsAndSubAssetKinds) {
  using Kind = SceneObjectSelector::AssetType;
  EXPECT_EQ(SceneObjectSelector::GetFilterStr(Kind::All), "t:object");
  EXPECT_EQ(SceneObjectSelector::GetFilterStr(Kind::Texture), "t:Texture");
  // The text form drops the "engine." in front and leaves a blank at the end, which the enum form
  // does not. Two names are also translated: Component to Script and SceneObject to Template.
  EXPECT_EQ(SceneObjectSelector::GetFilterStr("engine.Material"), "t:Material ");
  EXPECT_EQ(SceneObjectSelector::GetFilterStr("Component"), "t:Script ");
  EXPECT_EQ(SceneObjectSelector::GetFilterStr("SceneObject"), "t:Template ");
  EXPECT_TRUE(SceneObjectSelector::IsSubAssetType(Kind::Sprite));
  EXPECT_FALSE(SceneObjectSelector::IsSubAssetType(Kind::Texture));
  EXPECT_TRUE(SceneObjectSelector::IsSubAssetType("engine.Mesh"));
  LogCapture log;
  // An unknown kind counts as no sub-asset, and the error tells it apart from a known kind such as
  // Texture.
  EXPECT_FALSE(SceneObjectSelector::IsSubAssetType("Banana"));
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(DevtoolsTest, TheGridFillsRowsThenLayersAndSnappingRoundsHalvesTowardZero) {
  auto& grid = site->AddComponent<GridSetPosition>();
  // The numbers fit five columns by five rows, 10 apart: 7 is row 1, column 2. 26 is one full
  // layer of 25 plus 1, so it is back in the first row, and its height shows once the offset has a
  // y.
  EXPECT_EQ(grid.PositionOf(7), Vec3(20, 0, 10));
  EXPECT_EQ(grid.PositionOf(26), Vec3(10, 0, 0));
  grid.offset = {10, 3, 10};
  EXPECT_EQ(grid.PositionOf(26).y, 3);
  grid.columnCount = 0;  // a typo must not divide by zero
  // No columns are treated as one, so index 2 stands in row 2 at z = 20.
  EXPECT_EQ(grid.PositionOf(2), Vec3(0, 0, 20));

  // 44 / 15 is about 2.93, which rounds to 3 and gives 45. A unit of zero or less leaves the value
  // as it is. The first entry spells out the tuple type that the braces after it take on.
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
  // The parent moves to x = 5 while the child keeps its place in the world, which means its local
  // position has to change to (-4, 1, 1).
  anchor.SetToTargetPositionWithoutChangeChildren();
  EXPECT_EQ(parent.transform().localPosition(), Vec3(5, 0, 0));
  EXPECT_EQ(kid.transform().position(), Vec3(1, 1, 1));

  auto& colour = site->AddComponent<GetColorData>();
  colour.GetColor();
  EXPECT_EQ(colour.colordata, "255,255,255,255");
  colour.nowColor = {0.5f, 0, 1, 0.2f};
  colour.GetColor();
  // Channels are cut, not rounded: 0.5 * 255 = 127.5 reads as 127. The last number is still 255
  // with an alpha of 0.2.
  EXPECT_EQ(colour.colordata, "127,0,255,255");
}

TEST_F(DevtoolsTest, FrameRatesAreCountedOnRealTime) {
  SceneObject& o = Element("Fps", {200, 40}).object();
  auto& fps = o.AddComponent<ShowFPS>();
  fps.frameText = &o.AddComponent<Text>();
  SceneObject& p = Element("Info", {200, 40}).object();
  auto& info = p.AddComponent<ShowTestInfo>();
  info.info = &p.AddComponent<Text>();
  // 61 frames of a thirtieth of a second are just over two seconds.
  Frames(61, 1.0 / 30);  // past the first interval, which counts its starting frame too
  EXPECT_NEAR(fps.f_Fps, 30, 0.01);
  EXPECT_EQ(fps.frameText->text().substr(0, 4), "FPS:");
  // Compares lengths instead of digits: a rate a hair under 30 may print differently but still
  // takes two digits, a point and two decimals.
  EXPECT_EQ(fps.frameText->text().size(), std::string("FPS:30.00").size());
  EXPECT_EQ(info.info->text(), "30 FPS");
}

TEST_F(DevtoolsTest, TemplatesSortByNameAndReportClashes) {
  auto& list = site->AddComponent<SceneObjectTemplateList>();
  for (const char* name : {"Tree", "Barrel", "Tree"}) list.templates.emplace_back(&Child(name));
  // An empty entry, which sorting has to remove: four go in and three are left.
  list.templates.emplace_back();
  LogCapture log;
  list.SortTemplateList();
  ASSERT_EQ(list.templates.size(), 3u);
  EXPECT_EQ(list.templates[0]->name(), "Barrel");
  // After sorting, the two trees stand side by side at 1 and 2, which is where the clash is
  // reported.
  EXPECT_TRUE(log.Contains("Error name Conflict with element index 1 and 2"));
  // Of two templates with one name, the later in the list is found.
  EXPECT_EQ(list.GetTemplate("Tree"), list.templates[2].get());
  EXPECT_EQ(list.GetTemplate("Rock"), nullptr);

  SceneObject& source = Child("Lamp");
  source.transform().SetLocalPosition({1, 2, 3});
  source.transform().SetLocalScale(Vec3(2));
  SceneObject& target = SceneObject::Create("New");
  target.transform().SetLocalScale(Vec3(0.5f));
  // With these two flags the name, parent and position come over from the source, while the target
  // keeps its own scale of 0.5.
  SceneObjectTemplateReplace::CopyTransformInfo(source.transform(), target.transform(), false,
                                                true);
  EXPECT_EQ(target.name(), "Lamp");
  EXPECT_EQ(target.transform().parent(), &site->transform());
  EXPECT_EQ(target.transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(target.transform().localScale(), Vec3(0.5f));
}

/// A mesh of `subMeshes` runs (one triangle each) under a renderer that names it.
MeshRenderer& Drawn(SceneObject& o, const char* model, const char* node, int subMeshes) {
  auto& renderer = o.AddComponent<MeshRenderer>();
  renderer.model = model;
  renderer.node = node;
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  for (int i = 0; i < subMeshes; ++i) {
    mesh->indices.insert(mesh->indices.end(), {0, 1, 2});
    // Each run is a first index and a count. All runs draw the same three vertices, but the second
    // one starts at index 3.
    mesh->subMeshes.push_back({static_cast<uint32_t>(3 * i), 3});
  }
  renderer.SetMesh(mesh);
  return renderer;
}

TEST_F(DevtoolsTest, MeshConditionsCountSubMeshesAndMatchMeshNamesWithCase) {
  // A mesh is matched by its model and node joined with "#", here "models/crates.glb#Crate". The
  // barrel has no node, so its name is the bare model path.
  Drawn(Child("Crate1"), "models/crates.glb", "Crate", 2);
  Drawn(Child("Crate2"), "models/crates.glb", "Lid", 2);
  Drawn(Child("Barrel"), "models/barrel.glb", "", 1);
  auto& meshes = Condition<SelectorMeshFilterCondition>();
  EXPECT_EQ(selector->targetTypeName, "MeshRenderer");
  meshes.requireSingleSubMesh = true;
  meshes.CullResultWithResearch();
  EXPECT_EQ(Names(), (NameList{"Barrel"}));
  meshes.requireMultiSubMesh = true;  // both rules together cull nothing
  meshes.CullResultWithResearch();
  EXPECT_EQ(Names().size(), 3u);
  // Both counting rules are switched off so that the cases below depend on names alone.
  meshes.requireSingleSubMesh = meshes.requireMultiSubMesh = false;

  struct Case {
    NameList exceptMeshs, expectMeshs, exceptWords, expectWords, kept;
  };
  // Words are looked for in mesh names, not object names: "crates" drops both crates through their
  // model path, and "Lid" keeps Crate2. One matching word is enough, and an empty word to exclude
  // is ignored.
  for (const Case& c : {
           Case{{"models/crates.glb#Lid"}, {}, {}, {}, {"Crate1", "Barrel"}},
           Case{{}, {"models/barrel.glb"}, {}, {}, {"Barrel"}},
           Case{{}, {}, {"crates"}, {}, {"Barrel"}},
           Case{{}, {}, {""}, {"Lid", "Crate"}, {"Crate1", "Crate2"}},
           Case{{}, {}, {}, {"lid"}, {}},  // words keep their case
       }) {
    // All four lists are overwritten in each case, so nothing carries over from the one before.
    meshes.exceptMeshs = c.exceptMeshs;
    meshes.expectMeshs = c.expectMeshs;
    meshes.selfExceptWords = c.exceptWords;
    meshes.selfExpectWords = c.expectWords;
    meshes.CullResultWithResearch();
    EXPECT_EQ(Names(), c.kept);
  }
}

TEST_F(DevtoolsTest, RendererConditionsCountMaterialsAndMatchShadersAndTheModelsOwnMaterial) {
  Drawn(Child("Lit"), "", "", 1);
  MeshRenderer& unlit = Drawn(Child("Glow"), "", "", 2);
  // One material for two sub-meshes: the second has none of its own and falls back to the default.
  unlit.sharedMaterials = {std::make_shared<Material>(Shader::kUnlit)};
  auto& renderers = Condition<SelectorRendererCondition>();
  // "Glow" passes with a single listed material because its second sub-mesh counts too.
  renderers.requireMultiMatetrial = true;
  renderers.CullResultWithResearch();
  EXPECT_EQ(Names(), (NameList{"Glow"}));
  renderers.requireMultiMatetrial = false;
  renderers.expectShaders = {"Unlit"};
  renderers.CullResultWithResearch();
  EXPECT_EQ(Names(), (NameList{"Glow"}));
  renderers.expectShaders.clear();
  renderers.exceptShaders = {"Lit"};  // Glow's second sub-mesh draws with the default, lit
  renderers.CullResultWithResearch();
  EXPECT_EQ(Names(), NameList{});
  renderers.exceptShaders.clear();
  // Glow's material is made in code, so no path; Lit uses its model's own. Both match "".
  renderers.expectMaterials = {""};
  renderers.CullResultWithResearch();
  EXPECT_EQ(Names(), (NameList{"Lit", "Glow"}));
  // A path that belongs to neither renderer leaves nothing.
  renderers.expectMaterials = {"Materials/road"};
  renderers.CullResultWithResearch();
  EXPECT_EQ(Names(), NameList{});
}

TEST_F(DevtoolsTest, TextConditionsKnowTheOneBoldTypefaceAndKeepOtherKindsInTheStylePass) {
  Element("Caption", {200, 40}, site).object().AddComponent<Text>();
  auto& texts = Condition<SelectorTextCondition>();
  EXPECT_EQ(selector->targetTypeName, "Text");
  texts.expectFontsStyle = {SelectorTextCondition::kTypefaceStyle};
  texts.CullResultWithResearch();
  EXPECT_EQ(Names(), (NameList{"Caption"}));
  // The caption has the one style there is, so asking for style 0 drops it.
  texts.expectFontsStyle = {0};
  texts.CullResultWithResearch();
  EXPECT_EQ(Names(), NameList{});

  selector->targetTypeName = "Transform";  // results that are no texts stay in the style pass
  texts.CullResultWithResearch();
  // The site and the caption both come through, although style 0 is still asked for: the style
  // pass leaves alone what is not a text.
  EXPECT_EQ(Names().size(), 2u);
  texts.expectFontsStyle.clear();
  texts.expectFonts = {SelectorTextCondition::kTypeface};
  texts.CullResultWithResearch();
  EXPECT_EQ(Names(), NameList{});  // but they are set in no typeface
}

TEST_F(DevtoolsTest, VideoFilesAreListedByExtensionInAnyCaseWithOrWithoutASlash) {
  // The process id keeps runs at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tipper-videos-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "sub");
  // Two of these must be left out: the wrong extension, and a file merely called "mp4" that has
  // none.
  for (const char* name : {"b.mp4", "A.MP4", "notes.txt", "sub/c.mp4", "mp4"})
    std::ofstream(folder / name) << "x";
  // Names are relative to the folder and sorted with capitals first, so A.MP4 precedes b.mp4.
  const NameList expected{"A.MP4", "b.mp4", "sub/c.mp4"};
  // Each path is a copy because the scan changes its argument: the closing slash is cut off, as
  // the last check in the loop shows.
  for (std::string given : {folder.string(), folder.string() + "/"}) {
    NameList files{"stale"};
    MedaiPlayerTestDemo::ScanVideoFiles(files, given, {"mp4"});
    EXPECT_EQ(files, expected) << given;
    EXPECT_EQ(given, folder.string());
  }
  NameList none{"stale"};
  std::string missing = (folder / "nothing").string();
  // A folder that does not exist still clears the list, so no names from an earlier scan remain.
  MedaiPlayerTestDemo::ScanVideoFiles(none, missing, {"mp4"});
  EXPECT_TRUE(none.empty());

  // Fewer files than buttons: the rest read "Null" and do nothing.
  auto& demo = site->AddComponent<MedaiPlayerTestDemo>();
  // Four buttons for three files, so one is left over. The labels sit on child objects, where the
  // lookup below finds them.
  for (int i = 0; i < 4; ++i) {
    SceneObject& b = Element(("File" + std::to_string(i)).c_str(), {200, 40}).object();
    SceneObject& label = SceneObject::Create("Label", &b);
    label.AddComponent<RectTransform>();
    label.AddComponent<Text>();
    demo.buttons.emplace_back(&b.AddComponent<Button>());
  }
  demo.ScanVideoFile(folder.string(), false);
  auto labelOf = [&](int i) {
    return demo.buttons[i]->object().GetComponentInChildren<Text>()->text();
  };
  EXPECT_EQ(labelOf(2), "sub/c.mp4");
  EXPECT_EQ(labelOf(3), "Null");
  // A button without a file leaves the current name at the value it began with.
  demo.OnPlayVideoButtonClick(*demo.buttons[3]);
  EXPECT_EQ(demo.currentVideoName, "yard_clip.mp4");
  demo.OnPlayVideoButtonClick(*demo.buttons[0]);
  EXPECT_EQ(demo.currentVideoName, folder.string() + "/A.MP4");
  std::filesystem::remove_all(folder);

  // Speeds go round the list; an unlisted speed starts it again.
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    demo.NextSpeed();
    seen.push_back(demo.currentSpeed);
  }
  // The list is 0.5, 1, 2, 4 and the demo starts at 1, so the fourth press is back at 1.
  EXPECT_EQ(seen, (std::vector<float>{2, 4, 0.5f, 1, 2}));
  demo.SetSpeed(3);
  demo.NextSpeed();
  EXPECT_EQ(demo.currentSpeed, 0.5f);
}

TEST_F(DevtoolsTest, TheServicesPanelParsesItsCountAndWipesEverySave) {
  auto& demo = site->AddComponent<SDKDemoScene>();
  SceneObject& field = Element("Count", {200, 40}).object();
  demo.levelIndexInputField = &field.AddComponent<InputField>();
  // The whole text has to be a number: "7x" gives 0 and not 7. Since "12" comes first, the 0 for
  // "abc" also shows that bad input resets the count instead of keeping the last one.
  for (auto [typed, count] : {std::pair{"12", 12}, {"abc", 0}, {"7x", 0}, {"-3", -3}}) {
    demo.levelIndexInputField->SetText(typed);
    demo.LevelIndexChange();
    EXPECT_EQ(SDKDemoScene::count(), count) << typed;
  }
  // Two unrelated keys, neither set through the panel, show that the wipe reaches beyond its own
  // settings.
  Prefs().SetInt("UserData_money", 900);
  Prefs().SetString("NowDay", "12");
  demo.DeleteAllPreferences();
  EXPECT_FALSE(Prefs().HasKey("UserData_money"));
  EXPECT_FALSE(Prefs().HasKey("NowDay"));
}

TEST_F(DevtoolsTest, TheBeltScrollsAndWrapsAndTheDailyTestStepsBackADayEachTime) {
  SceneObject& belt = Child("Belt");
  auto& test = belt.AddComponent<tipper::Test>();  // not the test framework's
  test.aa = std::make_shared<Material>();
  test.beltOffsetMoveSpeed = {0, 0.5f};
  Frames(60, 1.0 / 60);
  // 0.5 a second for one second. The tolerance leaves room for a frame or two, each of which moves
  // the belt by about 0.008.
  EXPECT_NEAR(test.aa->mainTextureOffset.y, 0.5f, 0.02f);
  // 121 frames in all bring the offset to about 1.008, which wraps to about 0.008.
  Frames(61, 1.0 / 60);  // reaches 1 and wraps
  EXPECT_LT(test.aa->mainTextureOffset.y, 0.05f);
  // The material is shared and outlives the belt, so switching the belt off must put its offset
  // back to zero.
  belt.SetActive(false);
  EXPECT_EQ(test.aa->mainTextureOffset, Vec2(0));

  auto& daily = site->AddComponent<DailyBonusExample>();
  const DateTime now = LocalNow();
  const int today = now.dayOfYear();
  // Worked out through seconds, not as today minus one, so that the first of January gives the
  // last day of the old year.
  const int yesterday = DateTime::FromSeconds(now.ToSeconds() - 86400).dayOfYear();
  // Set beforehand so that the reset to 0 can be seen.
  Prefs().SetInt("HasGotReward", 1);
  daily.OneDayLater();
  EXPECT_EQ(Prefs().GetInt("NowDay"), today);
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Prefs().GetInt("HasGotReward", -1), 0);
  daily.OneDayLater();
  // The first call stored today; each further one goes back a day from there.
  EXPECT_EQ(Prefs().GetInt("NowDay"), yesterday);
}

TEST_F(DevtoolsTest, AKeeperOutlivesTheSceneAndClearsEveryTreeWhilePlaceholdersOnlyCarrySettings) {
  SceneObject& keeper = Child("Keeper");
  keeper.AddComponent<Dontde>();
  // Settings-only helpers of test scenes ride along, and copy with their values.
  auto& fill = keeper.AddComponent<DataFillHelper>();
  fill.sourceText = "level rows";
  auto& screen = keeper.AddComponent<SetScreen>();
  screen.scaleWidth = 800;
  keeper.AddComponent<MultipleTemplatesManager>();
  SceneObject& grove = Child("Grove");
  // Three trees in the grove and one outside it: clearing has to find them by name wherever they
  // stand.
  for (int i = 0; i < 3; ++i) Child("Tree", &grove);
  Child("Tree");
  // One frame lets the keeper move to the kept scene, which is checked next.
  Frames(1);
  EXPECT_EQ(keeper.scene(), &runtime().keptScene());
  keeper.SendMessage("sas");
  EXPECT_EQ(FindObject("Tree"), nullptr);
  EXPECT_NE(FindObject("Grove"), nullptr);

  // Both messages are sent by method name and must leave the screen size as it was.
  keeper.SendMessage("SetResolutionTo800X480Ratio");
  keeper.SendMessage("setDesignContentScale");
  Frames(1);
  EXPECT_EQ(Screen::size(), IVec2(1280, 720)) << "the screen is the window's";
  SceneObject& copy = Instantiate(keeper);
  EXPECT_EQ(copy.GetComponent<DataFillHelper>()->sourceText, "level rows");
  EXPECT_EQ(copy.GetComponent<SetScreen>()->scaleWidth, 800);
  EXPECT_NE(copy.GetComponent<MultipleTemplatesManager>(), nullptr);
  // Confirms that none of the hooks and messages above threw.
  EXPECT_EQ(runtime().caughtCount(), 0);
}

TEST_F(DevtoolsTest, SnowfallsAreOneAtATimeAndAMeshIsSetOnTheGround) {
  auto& snow = site->AddComponent<Snow>();
  snow.Blizzard = &Child("Blizzard");
  snow.FastSnow = &Child("FastSnow");
  snow.FluffySnow = &Child("FluffySnow");
  // All three start active. Index 1 is FastSnow, so the blizzard is switched off; 3 is past the
  // last one and leaves none on.
  snow.Only(1);
  EXPECT_FALSE(snow.Blizzard->activeSelf());
  EXPECT_TRUE(snow.FastSnow->activeSelf());
  snow.Only(3);  // "Close"
  EXPECT_FALSE(snow.FastSnow->activeSelf());

  SceneObject& rock = Child("Rock");
  // A box of side 2 around its own origin reaches from -1 to 1, hence the lowest point of -1
  // below. The offset of 4 is the height of 3 minus that -1.
  rock.AddComponent<MeshRenderer>().SetMesh(Mesh::Box(Vec3(2)));
  rock.transform().SetPosition({0, 3, 0});
  auto& pivot = rock.AddComponent<PivotBottomOffset>();
  pivot.CaculateOffset();
  EXPECT_FLOAT_EQ(pivot.lowest, -1);
  EXPECT_FLOAT_EQ(pivot.offset, 4);
  pivot.SetGroudPosition();
  EXPECT_FLOAT_EQ(rock.transform().position().y, 1);  // its lowest point on y = 0

  // A forward slash takes precedence: what follows it is kept whole, backslash included. A
  // backslash divides only where there is no forward slash.
  EXPECT_EQ(AnimatorStatePreview::GetFileName("Clips/Arm\\Raise"), "Arm\\Raise");
  EXPECT_EQ(AnimatorStatePreview::GetFileName("Arm\\Raise"), "Raise");
  // The larger number comes first, so sorting with this comparison runs downwards.
  EXPECT_EQ(ColorShow::FloatCompare(2, 1), -1);
}

}  // namespace
}  // namespace tipper
