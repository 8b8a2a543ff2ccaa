/*
 * Checks a set of helpers: range tests, exact float comparison and digit grouping, which need no
 * engine state, then component searches, layer masks, name sorting and destruction on a live
 * object tree. The searches take a type name as text, so the tree fixture registers its two marker
 * types before any object is built. Destruction depends on whether the runtime is playing, and the
 * last test goes through both modes in turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/foundation/util/extensity_method.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

class Marker : public Component {
 public:
  static void Describe(Type<Marker>&) {}
};
// Describe names Marker as the base, so a search for "Marker" also finds this type, while a search
// for "SpecialMarker" does not find a plain Marker.
class SpecialMarker : public Marker {
 public:
  static void Describe(Type<SpecialMarker>& type) { type.Base<Marker>(); }
};

TEST(ExtensityMethodTest, RangesTakeTheirBoundsInEitherOrder) {
  struct Case {
    float value, a, b;
    bool ignoreMax, ignoreMin, inside;
  };
  // Bounds may come high end first, and both ends are inside: 10 and 0 each pass for the range 0
  // to 10. Each ignore flag lifts one side only, so -1 still fails when just the maximum is
  // ignored.
  const Case cases[] = {
      {5, 10, 0, false, false, true},   {11, 0, 10, true, false, true},
      {11, 0, 10, false, false, false}, {-1, 0, 10, false, true, true},
      {-1, 0, 10, true, false, false},  {10, 10, 0, false, false, true},
      {0, 0, 10, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtensityMethod::isInRange(c.value, c.a, c.b, c.ignoreMax, c.ignoreMin), c.inside)
        << c.value << " in " << c.a << ".." << c.b;
  }
  const Vec3 low(0, 0, 0), high(10, 2, 10);
  for (bool swapped : {false, true}) {
    const Vec3& a = swapped ? high : low;
    const Vec3& b = swapped ? low : high;
    EXPECT_TRUE(ExtensityMethod::IsInRangeWithCheck(Vec3(5, 1, 5), a, b, false));
    EXPECT_FALSE(ExtensityMethod::IsInRangeWithCheck(Vec3(5, 3, 5), a, b, false));
    // The last argument drops the height check: y = 3 is above the limit of 2 and passes. x and z
    // still count, so z = 11 fails below.
    EXPECT_TRUE(ExtensityMethod::IsInRangeWithCheck(Vec3(5, 3, 5), a, b, true));
    EXPECT_FALSE(ExtensityMethod::IsInRangeWithCheck(Vec3(5, 1, 11), a, b, true));
  }
}

TEST(ExtensityMethodTest, FloatsAreEqualOnlyWhenTheyAre) {
  const float tenth = 0.1f;
  EXPECT_TRUE(ExtensityMethod::FloatEqule(tenth, tenth));
  // The very next float after 0.1 already counts as different, so there is no tolerance for
  // rounding errors.
  EXPECT_FALSE(ExtensityMethod::FloatEqule(tenth, std::nextafter(tenth, 1.0f)));
  EXPECT_FALSE(ExtensityMethod::FloatEqule(std::nanf(""), std::nanf("")));
  // No two different finite floats lie closer together than this value, so a tolerance of this
  // size amounts to exact equality.
  EXPECT_EQ(ExtensityMethod::FloatPrecision(), std::numeric_limits<float>::denorm_min());
}

TEST(ExtensityMethodTest, SeparatedNumbersGroupTheWholePartOnly) {
  struct Case {
    const char* text;
    int count;
    const char* separator;
    const char* result;
  };
  // Digits are grouped from the right end of the whole part: 1234567 by 3 gives 1,234,567, and the
  // fraction .5678 stays as it is. No separator is put in front of the first digit, so -123 does
  // not become -,123. A count of 0 leaves the text unchanged, and -1 gives the same result as 1.
  const Case cases[] = {
      {"1234567", 3, ",", "1,234,567"},
      {"999", 3, ",", "999"},
      {"1000", 3, ",", "1,000"},
      {"1234.5678", 3, ",", "1,234.5678"},
      {"123456", 3, " ", "123 456"},
      {"1234", 0, ",", "1234"},
      {"123", 1, ",", "1,2,3"},
      {"123", -1, ",", "1,2,3"},
      {"-1234", 3, ",", "-1,234"},
      {"-123", 3, ",", "-123"},
      {"", 3, ",", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtensityMethod::ToSeparatedNumber(c.text, c.count, c.separator), c.result)
        << c.text << " by " << c.count;
  }
}

class ExtensityTreeTest : public testing::Test {
 protected:
  ExtensityTreeTest() {
    // The names given here are the ones the searches match on.
    runtime.types().Register<Marker>("Marker");
    runtime.types().Register<SpecialMarker>("SpecialMarker");
  }
  Runtime runtime;
};

TEST_F(ExtensityTreeTest, ComponentsByTypeNameDepthFirstSkippingInactiveSubtrees) {
  SceneObject& root = SceneObject::Create("Root");
  root.AddComponent<Marker>();
  SceneObject& a = SceneObject::Create("A", &root);
  SceneObject& a1 = SceneObject::Create("A1", &a);
  a1.AddComponent<SpecialMarker>();
  SceneObject& b = SceneObject::Create("B", &root);
  b.AddComponent<Marker>();
  SceneObject& hidden = SceneObject::Create("Hidden", &root);
  // Inside is active itself; only its parent gets switched off, which is enough to hide it from a
  // search for active objects.
  SceneObject::Create("Inside", &hidden).AddComponent<Marker>();
  hidden.SetActive(false);

  auto names = [](const std::vector<Component*>& found) {
    std::vector<std::string> out;
    for (Component* c : found) out.push_back(c->object().name());
    return out;
  };
  // Depth first means A1, the child of A, comes before B, the sibling of A. Root itself is part of
  // the search.
  EXPECT_EQ(names(ExtensityMethod::GetComponentsInChildren(root, "Marker", false)),
            (std::vector<std::string>{"Root", "A1", "B"}));
  EXPECT_EQ(names(ExtensityMethod::GetComponentsInChildren(root, "Marker", true)),
            (std::vector<std::string>{"Root", "A1", "B", "Inside"}));
  EXPECT_EQ(names(ExtensityMethod::GetComponentsInChildren(root, "SpecialMarker", false)),
            std::vector<std::string>{"A1"});
  // A carries no marker of its own, so the search goes down to A1 and accepts the derived type
  // there.
  EXPECT_EQ(ExtensityMethod::GetComponentInChildren(a, "Marker", false)->object().name(), "A1");
  EXPECT_TRUE(ExtensityMethod::GetComponentsInChildren(root, "NoSuchType", true).empty());

  // With the starting object inactive, nothing is found below it either, although A and B were
  // never switched off. Passing true ignores the active state altogether.
  root.SetActive(false);
  EXPECT_TRUE(ExtensityMethod::GetComponentsInChildren(root, "Marker", false).empty());
  EXPECT_EQ(ExtensityMethod::GetComponentInChildren(root, "Marker", false), nullptr);
  EXPECT_NE(ExtensityMethod::GetComponentInChildren(root, "Marker", true), nullptr);

  LogCapture log;
  EXPECT_TRUE(ExtensityMethod::GetComponentsInChildren(root, "", true).empty());
  EXPECT_EQ(ExtensityMethod::GetComponentInChildren(root, "", true), nullptr);
  EXPECT_EQ(log.errors, (std::vector<std::string>{"is NUll", "is NUll"}));
}

TEST_F(ExtensityTreeTest, LayerMasksListsAndDestruction) {
  SceneObject& first = SceneObject::Create("b-first");
  SceneObject& middle = SceneObject::Create("middle");
  SceneObject& last = SceneObject::Create("A-last");
  last.SetLayer(31);
  // Layer 31 uses the sign bit, so the mask is a negative int. The test must look for a nonzero
  // bit; a check for a result above zero would miss this layer.
  EXPECT_TRUE(ExtensityMethod::IsInLayerMask(last, static_cast<int>(1u << 31)));
  EXPECT_FALSE(ExtensityMethod::IsInLayerMask(first, 1 << 8));
  // A new object starts on layer 0, which is bit value 1.
  EXPECT_TRUE(ExtensityMethod::IsInLayerMask(first, 1));

  std::vector<Ref<SceneObject>> list = {&first, &middle, &last};
  // The flag means descending, so false gives A-last, b-first, middle.
  ExtensityMethod::SortByName(list, false);
  EXPECT_EQ(list[0]->name(), "A-last");
  EXPECT_EQ(list[2]->name(), "middle");
  std::vector<SceneObject*> pointers = {&first, nullptr, &middle};
  ExtensityMethod::SortByName(pointers, true);
  // Null pointers are allowed and go to the end, here even in descending order.
  EXPECT_EQ(pointers, (std::vector<SceneObject*>{&middle, &first, nullptr}));
  // This is not byte order, in which 'A' (65) would come before 'a' (97): between names that
  // differ only in case, the lower case one goes first.
  EXPECT_LT(ExtensityMethod::CompareNames("apple", "Apple"), 0);
  EXPECT_LT(ExtensityMethod::CompareNames("Apple", "banana"), 0);

  // Restores the original order, since the sort above moved middle to index 2 and the next checks
  // use index 1.
  list = {&first, &middle, &last};
  LogCapture log;
  ExtensityMethod::DestroyObject(&middle);  // while playing: at the end of the frame
  EXPECT_EQ(list[1]->name(), "middle");
  runtime.RunDestruction();
  // Removes entries whose object is gone and keeps the order of the rest. It has to follow
  // RunDestruction, because until then middle is still alive and would stay in the list.
  ExtensityMethod::ClearNullItem(list);
  EXPECT_EQ(list, (std::vector<Ref<SceneObject>>{&first, &last}));

  runtime.SetPlaying(false);  // authoring: at once
  ExtensityMethod::DestroyObject(&last);
  // No RunDestruction is needed here: the object is already gone, and only first remains.
  ExtensityMethod::ClearNullItem(list);
  EXPECT_EQ(list.size(), 1u);
  ExtensityMethod::DestroyObject(nullptr);
  // The null call logs this error and returns; the two real destructions before it logged none.
  EXPECT_EQ(log.errors, std::vector<std::string>{"Destroy Target Object is NULL"});
}

}  // namespace
}  // namespace tipper
