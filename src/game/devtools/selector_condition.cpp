/*
 * Narrows the component list of a SceneObjectSelector in place. A CullResult override fetches the
 * list through LiveResults, stops if there is none, and removes entries through Keep, either
 * directly or by way of ExceptExpect. Conditions on the same selector share that list, so each
 * sees what the earlier ones left, and CullResultWithResearch searches anew before it culls. The
 * transform condition works through its nine axis operations instead and leaves CullResult as the
 * base has it.
 */
#include "game/devtools/selector_condition.h"

#include <algorithm>
#include <cctype>

#include "engine/canvas/graphic.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/foundation/util/extensity_method.h"

namespace tipper {

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  // toupper is undefined for negative values, which a plain char can hold, hence the cast. The
  // work is byte by byte, so a letter stored in several bytes is not treated as one letter.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  // Raising both sides makes "cube" match "BigCube01". An empty word is found in every text, so
  // callers that want it ignored must skip it themselves.
  return Upper(text).find(Upper(word)) != std::string::npos;
}

}  // namespace

void SelectorCondition::Keep(std::vector<Ref<Component>>& results,
                             const std::function<bool(Component&)>& keeps) {
  // Absent entries go before `keeps` is asked, so the predicate can use its component without a
  // null test. The survivors stay in order.
  std::erase_if(results, [&](const Ref<Component>& r) { return !r || !keeps(*r); });
}

// One matching except word is enough to drop an entry, and one matching expect word is enough to
// keep it. With except "Old" and expect "Door" and "Gate", "Gate1" stays while "OldDoor" and
// "Wall" go.
void SelectorCondition::ExceptExpect(
    std::vector<Ref<Component>>& results, const std::vector<std::string>& except,
    const std::vector<std::string>& expect,
    const std::function<bool(Component&, const std::string&)>& matches) {
  for (const std::string& word : except) {
    // In a substring test an empty word would match everything and clear the list.
    if (word.empty()) continue;
    Keep(results, [&](Component& c) { return !matches(c, word); });
  }
  // No expect words means no demand; any_of over an empty list is false and would drop every
  // entry.
  if (expect.empty()) return;
  // An empty word is in every name, so it keeps everything here.
  Keep(results, [&](Component& c) {
    return std::any_of(expect.begin(), expect.end(),
                       [&](const std::string& word) { return matches(c, word); });
  });
}

void SelectorCondition::Describe(Type<SelectorCondition>& type) {
  // CullResult is virtual, so a call through this member pointer runs the derived condition's
  // override.
  type.Field("targetSelector", &SelectorCondition::targetSelector)
      .Operation("CullResultWithResearch", &SelectorCondition::CullResultWithResearch)
      .Operation("CullResult", &SelectorCondition::CullResult);
}

void SelectorCondition::OnReset() { targetSelector = GetComponent<SceneObjectSelector>(); }

void SelectorCondition::ResetWithType(const char* typeName) {
  // The qualified name calls the base version. A plain OnReset() would reach the override that
  // called this method and recurse without end.
  SelectorCondition::OnReset();
  if (targetSelector) targetSelector->targetTypeName = typeName;
}

void SelectorCondition::CullResultWithResearch() {
  if (!targetSelector) {
    Log::Error("{}: no selector to search with", Path());
    return;
  }
  // The search must come first, so that the cull works on its outcome and not on a list already
  // narrowed.
  targetSelector->SearchType();
  CullResult();
}

void SelectorCondition::DroppedOfOtherKind(size_t count) const {
  Log::Error("{}: {} results were of another kind and were dropped", Path(), count);
}

// The pointer leads to the selector's own vector, so removals show there at once. Callers must
// test for null.
std::vector<Ref<Component>>* SelectorCondition::LiveResults() {
  if (!targetSelector) return nullptr;
  std::vector<Ref<Component>>& results = targetSelector->results;
  // Clearing destroyed entries here keeps them out of the number KeepKind reports, since Keep
  // would drop them too.
  if (const size_t gone = std::erase_if(results, [](const Ref<Component>& r) { return !r; }))
    Log::Warning("{}: {} results were destroyed and were dropped", Path(), gone);
  return &results;
}

void SelectorComponentCondition::Describe(Type<SelectorComponentCondition>& type) {
  type.Base<SelectorCondition>()
      .Field("targetComponentName", &SelectorComponentCondition::targetComponentName)
      .Field("expectComponent", &SelectorComponentCondition::expectComponent);
}

bool SelectorComponentCondition::CheckComponentWithRequire(const Component& target,
                                                           std::string_view componentName,
                                                           bool requireFlag) {
  bool has = false;
  for (Component* c : target.object().components()) {
    // The walk goes up the base types, so a component whose base is named "Collider" counts as
    // one. Once found, `!has` stops the walk for the remaining components, so the hit is not
    // overwritten.
    for (const TypeInfo* t = &c->type(); t && !has; t = t->base()) has = t->name() == componentName;
  }
  // With the defaults, "Collider" and false, the objects kept are those without a collider.
  return has == requireFlag;
}

void SelectorComponentCondition::CullResult() {
  std::vector<Ref<Component>>* results = LiveResults();
  if (!results) return;
  Keep(*results, [this](Component& c) {
    return CheckComponentWithRequire(c, targetComponentName, expectComponent);
  });
}

void SelectorEditorFlagCondition::Describe(Type<SelectorEditorFlagCondition>& type) {
  type.Base<SelectorCondition>();
}

void SelectorNameCondition::Describe(Type<SelectorNameCondition>& type) {
  type.Base<SelectorCondition>()
      .Field("parentKeyWords", &SelectorNameCondition::parentKeyWords)
      .Field("selfExceptWords", &SelectorNameCondition::selfExceptWords)
      .Field("selfExpectWords", &SelectorNameCondition::selfExpectWords);
}

void SelectorNameCondition::CullResult() {
  std::vector<Ref<Component>>* results = LiveResults();
  if (!results) return;
  // A list of nothing but empty words counts as no parent rule; otherwise the filter below, which
  // ignores empty words, would drop every object that has a parent.
  bool anyParentWord = std::any_of(parentKeyWords.begin(), parentKeyWords.end(),
                                   [](const std::string& w) { return !w.empty(); });
  if (anyParentWord) {
    Keep(*results, [this](Component& c) {
      Transform* parent = c.transform().parent();
      // Root objects have no parent name to test and stay.
      if (!parent) return true;
      // Only the direct parent is tested, not the ancestors above it.
      return std::any_of(parentKeyWords.begin(), parentKeyWords.end(), [&](const std::string& w) {
        return !w.empty() && ContainsIgnoringCase(parent->object().name(), w);
      });
    });
  }
  ExceptExpect(*results, selfExceptWords, selfExpectWords,
               [](Component& c, const std::string& word) {
                 return ContainsIgnoringCase(c.object().name(), word);
               });
}

void SelectorTagAndLayerCondition::Describe(Type<SelectorTagAndLayerCondition>& type) {
  type.Base<SelectorCondition>()
      .Field("exceptTags", &SelectorTagAndLayerCondition::exceptTags)
      .Field("expectTags", &SelectorTagAndLayerCondition::expectTags)
      .Field("exceptLayers", &SelectorTagAndLayerCondition::exceptLayers)
      .Field("expectLayers", &SelectorTagAndLayerCondition::expectLayers);
}

void SelectorTagAndLayerCondition::CullResult() {
  std::vector<Ref<Component>>* results = LiveResults();
  if (!results) return;
  ExceptExpect(*results, exceptTags, expectTags, [](Component& c, const std::string& tag) {
    return c.object().tag().find(tag) != std::string::npos;
  });
  // A mask of 0 switches its pass off. An object in both masks is dropped, as the two passes run
  // one after the other.
  if (exceptLayers != 0) {
    Keep(*results, [this](Component& c) {
      return !ExtensityMethod::IsInLayerMask(c.object(), exceptLayers);
    });
  }
  if (expectLayers != 0) {
    Keep(*results,
         [this](Component& c) { return ExtensityMethod::IsInLayerMask(c.object(), expectLayers); });
  }
}

void SelectorImageCondition::Describe(Type<SelectorImageCondition>& type) {
  type.Base<SelectorCondition>()
      .Field("exceptSprites", &SelectorImageCondition::exceptSprites)
      .Field("expectSprites", &SelectorImageCondition::expectSprites);
}

void SelectorImageCondition::CullResult() {
  std::vector<Ref<Component>>* results = LiveResults();
  if (!results) return;
  // This must run first: the static_cast below relies on every entry being a UiImage.
  KeepKind<UiImage>(*results);
  // Paths are compared whole, so an empty expected entry matches just the images with an empty
  // path, unlike in the substring tests.
  ExceptExpect(*results, exceptSprites, expectSprites, [](Component& c, const std::string& sprite) {
    return static_cast<UiImage&>(c).sprite() == sprite;
  });
}

void SelectorTransformCondition::Describe(Type<SelectorTransformCondition>& type) {
  type.Base<SelectorCondition>()
      .Field("targetValue", &SelectorTransformCondition::targetValue)
      .Field("flag", &SelectorTransformCondition::flag)
      .Operation("CullTranformLocalPositionX",
                 &SelectorTransformCondition::CullTranformLocalPositionX)
      .Operation("CullTranformLocalPositionY",
                 &SelectorTransformCondition::CullTranformLocalPositionY)
      .Operation("CullTranformLocalPositionZ",
                 &SelectorTransformCondition::CullTranformLocalPositionZ)
      .Operation("CullTranformLocalRotationX",
                 &SelectorTransformCondition::CullTranformLocalRotationX)
      .Operation("CullTranformLocalRotationY",
                 &SelectorTransformCondition::CullTranformLocalRotationY)
      .Operation("CullTranformLocalRotationZ",
                 &SelectorTransformCondition::CullTranformLocalRotationZ)
      .Operation("CullTranformLocalScaleX", &SelectorTransformCondition::CullTranformLocalScaleX)
      .Operation("CullTranformLocalScaleY", &SelectorTransformCondition::CullTranformLocalScaleY)
      .Operation("CullTranformLocalScaleZ", &SelectorTransformCondition::CullTranformLocalScaleZ);
}

// Equality is exact, with no tolerance, so a value off by rounding does not match 0. A NaN on
// either side fails all three comparisons.
bool SelectorTransformCondition::CompareFloat(float a, float b, int flag) {
  switch (flag) {
    case 0:
      return a == b;
    case 1:
      return a > b;
    case -1:
      return a < b;
    default:
      return false;
  }
}

// A plain function pointer is enough because the axis lambdas capture nothing. The transform's
// value is the left operand: flag 1 with targetValue 0.5 keeps 0.7 and drops 0.5.
void SelectorTransformCondition::CullBy(float (*value)(Transform&)) {
  std::vector<Ref<Component>>* results = LiveResults();
  if (!results) return;
  // There is no return after the error; CompareFloat then answers false for each entry and the
  // list ends up empty.
  if (flag < -1 || flag > 1)
    Log::Error("{}: flag {} is not -1, 0 or 1; nothing is kept", Path(), flag);
  Keep(*results, [this, value](Component& c) {
    return CompareFloat(value(c.transform()), targetValue, flag);
  });
}

}  // namespace tipper
