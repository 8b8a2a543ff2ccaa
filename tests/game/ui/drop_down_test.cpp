/*
 * Builds a drop-down by hand and checks how it fills, selects, opens, folds and goes away. Filling
 * makes one entry per text and selects without raising the change event, while later changes of
 * value raise it. Opening moves the whole box and its mask to the root canvas so that nothing is
 * drawn over the menu, and folding returns them, with a tween scaling the list in both cases. The
 * fixture wires every part before its first frame, and the tests call Init or InitEnum before they
 * use the entries.
 */
#include <gtest/gtest.h>

#include "game/ui/widgets/drop_down_item.h"
#include "ui_harness.h"

namespace tipper {
namespace {

/// A drop-down of the usual build: a header, a list holding the entry
/// template, and a mask; it sits in a panel of the root canvas.
class DropDownTest : public testing_support::UiTest {
 protected:
  DropDownTest() {
    panel = &Element("Panel", {400, 400}).object();
    Element("Other", {100, 100});  // drawn after the panel
    SceneObject& box = Element("Box", {240, 56}, panel).object();
    SceneObject& mask = Element("Mask", {10, 10}, &box).object();
    // The mask starts switched off, as it is while the menu is folded.
    mask.SetActive(false);
    SceneObject& list = Element("List", {240, 56}, &box).object();
    SceneObject& entry = Element("Entry", {240, 50}, &list).object();
    SceneObject& check = Element("Check", {20, 20}, &entry).object();
    SceneObject& entryText = Element("Label", {200, 40}, &entry).object();
    auto& element = entry.AddComponent<DropDownItemElement>();
    element.checkImage = &check.AddComponent<UiImage>();
    element.elementText = &entryText.AddComponent<Text>();
    SceneObject& header = Element("Header", {240, 56}, &box).object();
    SceneObject& headerText = Element("Label", {200, 40}, &header).object();
    auto& headerElement = header.AddComponent<DropDownItemElement>();
    headerElement.elementText = &headerText.AddComponent<Text>();
    drop = &box.AddComponent<DropDownItem>();
    drop->selectValue = &headerElement;
    // The entry inside the list is the template from which the entries are made.
    drop->itemPrefab = &element;
    drop->itemButtonRoot = list.GetComponent<RectTransform>();
    drop->menuBgMask = mask.GetComponent<RectTransform>();
    // Notes the value at the moment of each event, so an empty record means that no change was
    // reported.
    drop->ValueChangeEvent.AddListener([this](DropDownItem* d) { raised.push_back(d->Value()); });
    Frames(1);
  }
  // Reads the check marks in list order; a selection should light one of them, and an empty value
  // none.
  std::vector<bool> Checks() const {
    std::vector<bool> on;
    for (const auto& entry : drop->itemButtons) on.push_back(entry->checkImage->enabled());
    return on;
  }

  SceneObject* panel = nullptr;
  DropDownItem* drop = nullptr;
  std::vector<std::string> raised;
};

TEST_F(DropDownTest, FillingSelectsQuietlyAndRefillingKeepsOneEntryAText) {
  drop->Init({"Up", "Down", "Left"}, "Down");
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(drop->Value(), "Down");
  EXPECT_EQ(drop->selectValue->text(), "Down");
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(drop->foldFlag);

  // Shrinks the list from three to two and then grows it to four, so entries left over from an
  // earlier fill would show up in the size, the texts or the object names.
  drop->Init({"Up", "Down"}, "Up");
  EXPECT_EQ(drop->itemButtons.size(), 2u);
  drop->Init({"A", "B", "C", "D"}, "C");
  ASSERT_EQ(drop->itemButtons.size(), 4u);
  EXPECT_EQ(drop->itemButtons[3]->text(), "D");
  EXPECT_EQ(drop->itemButtons[3]->object().name(), "D");
}

TEST_F(DropDownTest, ValuesOutsideTheListEmptyTheValueAndChoosingAnEntryReportsIt) {
  drop->Init({"Up", "Down", "Left"}, "Down");
  drop->SetValue("Down");
  EXPECT_TRUE(raised.empty());  // unchanged
  // A text outside the list is not kept: the value becomes empty, and that change is reported once
  // with an empty text.
  drop->SetValue("Sideways");
  EXPECT_EQ(raised, (std::vector<std::string>{""}));
  EXPECT_EQ(drop->Value(), "");
  drop->itemButtons[2]->Toggle();  // what an entry's button does
  EXPECT_EQ(drop->Value(), "Left");
  EXPECT_EQ(raised.back(), "Left");
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(drop->foldFlag);  // choosing does not fold by itself
}

TEST_F(DropDownTest, OpeningLiftsTheMenuAboveEverythingAndFoldingPutsItBackWhereItWas) {
  drop->Init({"Up", "Down", "Left"}, "Down");
  SceneObject& box = drop->object();
  // The place among its siblings is noted because folding has to restore the drawing order as well
  // as the parent.
  const int home = box.siblingIndex();
  drop->ToggleFold(false);
  // Inside the panel the box would be covered by the element drawn after the panel, so opening
  // moves it up to the root.
  EXPECT_EQ(box.parent(), root);
  EXPECT_EQ(root->children().back(), &box);  // drawn last
  EXPECT_TRUE(drop->menuBgMask->object().activeSelf());
  EXPECT_EQ(drop->menuBgMask->object().parent(), root);
  // Long enough for the opening tween to end, so the list stands at its full height.
  For(0.6);
  EXPECT_NEAR(drop->itemButtonRoot->localScale().y, 1, 1e-4f);

  drop->ToggleFold(true);
  EXPECT_EQ(box.parent(), panel);  // its real parent, never itself
  EXPECT_EQ(box.siblingIndex(), home);
  EXPECT_FALSE(drop->menuBgMask->object().activeSelf());
  // The mask goes back into the box, so the two travel together when the box is moved or
  // destroyed.
  EXPECT_EQ(drop->menuBgMask->object().parent(), &box);
  For(0.6);
  EXPECT_NEAR(drop->itemButtonRoot->localScale().y, 0, 1e-4f);
  // Again: the remembered home stays the first one.
  drop->ToggleFold(false);
  drop->ToggleFold(true);
  EXPECT_EQ(box.parent(), panel);
}

TEST_F(DropDownTest, ItsTweensAndDelayedFillGoWithItAndDoNothingAfter) {
  // Set on the original so that the copy is made with them and starts its own delayed fill. The
  // original has already run a frame without AutoInit.
  drop->itemList = {"A", "B"};
  drop->autoInitDelayTime = 0.5f;
  drop->AutoInit = true;
  SceneObject& copy = Instantiate(drop->object(), panel);
  auto* late = copy.GetComponent<DropDownItem>();
  ASSERT_NE(late, nullptr);
  Ref<DropDownItem> ref(late);
  late->Init({"A", "B"}, "A");
  late->ToggleFold(false);  // tweens under way
  Frames(2);
  // Two frames in, both the tween and the half-second fill are still pending, so they have to be
  // dropped together with the object.
  DestroyImmediate(copy);
  // Runs well past the times at which the tween and the fill were due. Work left behind would
  // touch the destroyed copy and be counted as a caught error.
  For(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(runtime().caughtCount(), 0);
}

TEST_F(DropDownTest, EntriesStackFromTheHeaderInTheOpeningDirection) {
  drop->Init({"A", "B", "C"}, "A");
  struct Case {
    DropDownDirction direction;
    // The header is 240 by 56 and an entry 240 by 50. Downwards the first entry starts 56 below
    // and the second 50 further, at -106; sideways the header and one entry give 240 + 240 = 480.
    Vec2 second;  ///< anchored position of entry 1
  } cases[] = {{DropDownDirction::Down, {0, -56 - 50}},
               {DropDownDirction::Up, {0, 56 + 50}},
               {DropDownDirction::Left, {-240 - 240, 0}},
               {DropDownDirction::Right, {240 + 240, 0}}};
  for (const Case& c : cases) {
    drop->UpdateSizeInfo(c.direction);
    const Vec2 at = drop->itemButtons[1]->elementRect()->anchoredPosition();
    EXPECT_NEAR(at.x, c.second.x, 0.01f) << static_cast<int>(c.direction);
    EXPECT_NEAR(at.y, c.second.y, 0.01f) << static_cast<int>(c.direction);
  }
}

TEST_F(DropDownTest, AnEnumFillsAndReadsBack) {
  drop->InitEnum(DropDownDirction::Left);
  // The names come in the order of the enum, and reading back turns the selected name into its
  // value again.
  EXPECT_EQ(drop->itemList, (std::vector<std::string>{"Up", "Down", "Left", "Right"}));
  DropDownDirction read = DropDownDirction::Up;
  EXPECT_TRUE(drop->TryGetEnumValue(read));
  EXPECT_EQ(read, DropDownDirction::Left);
  // The unknown text empties the value, and an empty value matches no name of the enum, so the
  // read reports failure.
  drop->SetValue("nothing");
  EXPECT_FALSE(drop->TryGetEnumValue(read));
}

}  // namespace
}  // namespace tipper
