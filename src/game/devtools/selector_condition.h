#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/devtools/scene_object_selector.h"

namespace tipper {

/// Culls the results of the selector on its object. Conditions run one after
/// another on the same results; each first drops destroyed entries.
class SelectorCondition : public Component {
 public:
  static void Describe(Type<SelectorCondition>& type);

  /// Searches again, then culls.
  virtual void CullResultWithResearch();
  virtual void CullResult() {}

  /// Drops absent entries and all but the last of repeated ones.
  template <class T>
  static void CullDuplicateItems(std::vector<Ref<T>>& list) {
    std::vector<Ref<T>> kept;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      bool later = false;
      for (size_t j = i + 1; j < list.size() && !later; ++j) later = list[j].get() == list[i].get();
      if (!later) kept.push_back(list[i]);
    }
    list = std::move(kept);
  }

  Ref<SceneObjectSelector> targetSelector;

  void OnReset() override;

  /// Keeps the results that `keeps` accepts, testing every one.
  static void Keep(std::vector<Ref<Component>>& results,
                   const std::function<bool(Component&)>& keeps);
  /// The except pass, then the expect pass (only when its list is not empty);
  /// empty except words are skipped.
  static void ExceptExpect(std::vector<Ref<Component>>& results,
                           const std::vector<std::string>& except,
                           const std::vector<std::string>& expect,
                           const std::function<bool(Component&, const std::string&)>& matches);

 protected:
  /// The results to cull, with destroyed entries gone; null without a selector.
  std::vector<Ref<Component>>* LiveResults();
  /// Sets the selector's type when this condition reads one kind of component.
  void ResetWithType(const char* typeName);
  /// Drops results that are not a `T`, with a line naming how many.
  template <class T>
  void KeepKind(std::vector<Ref<Component>>& results) {
    const size_t before = results.size();
    Keep(results, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
    if (results.size() != before) DroppedOfOtherKind(before - results.size());
  }
  void DroppedOfOtherKind(size_t count) const;
};

/// Keeps objects that have (or lack) a component of a named type.
class SelectorComponentCondition : public SelectorCondition {
 public:
  static void Describe(Type<SelectorComponentCondition>& type);
  static bool CheckComponentWithRequire(const Component& target, std::string_view componentName,
                                        bool requireFlag);
  void CullResult() override;
  void OnReset() override { ResetWithType("Transform"); }

  std::string targetComponentName = "Collider";
  bool expectComponent = false;
};

/// A marker with the base behaviour.
class SelectorEditorFlagCondition : public SelectorCondition {
 public:
  static void Describe(Type<SelectorEditorFlagCondition>& type);
};

/// Object names: parent words, then except and expect words, without regard to case.
class SelectorNameCondition : public SelectorCondition {
 public:
  static void Describe(Type<SelectorNameCondition>& type);
  void CullResult() override;

  std::vector<std::string> parentKeyWords;
  std::vector<std::string> selfExceptWords;
  std::vector<std::string> selfExpectWords;
};

/// Tags as substrings (case counts), then layer masks.
class SelectorTagAndLayerCondition : public SelectorCondition {
 public:
  static void Describe(Type<SelectorTagAndLayerCondition>& type);
  void CullResult() override;

  std::vector<std::string> exceptTags;
  std::vector<std::string> expectTags;
  int exceptLayers = 0;
  int expectLayers = 0;
};

/// Pictures of UI images, by asset path.
class SelectorImageCondition : public SelectorCondition {
 public:
  static void Describe(Type<SelectorImageCondition>& type);
  void CullResult() override;
  void OnReset() override { ResetWithType("Image"); }

  std::vector<std::string> exceptSprites;
  std::vector<std::string> expectSprites;
};

/// Keeps results by one transform value against `targetValue`: below it
/// (flag -1), above it (1) or equal (0); any other flag keeps nothing.
class SelectorTransformCondition : public SelectorCondition {
 public:
  static void Describe(Type<SelectorTransformCondition>& type);
  static bool CompareFloat(float a, float b, int flag);

  void CullTranformLocalPositionX() {
    CullBy([](Transform& t) { return t.localPosition().x; });
  }
  void CullTranformLocalPositionY() {
    CullBy([](Transform& t) { return t.localPosition().y; });
  }
  void CullTranformLocalPositionZ() {
    CullBy([](Transform& t) { return t.localPosition().z; });
  }
  void CullTranformLocalRotationX() {
    CullBy([](Transform& t) { return t.eulerAngles().x; });
  }
  void CullTranformLocalRotationY() {
    CullBy([](Transform& t) { return t.eulerAngles().y; });
  }
  void CullTranformLocalRotationZ() {
    CullBy([](Transform& t) { return t.eulerAngles().z; });
  }
  void CullTranformLocalScaleX() {
    CullBy([](Transform& t) { return t.localScale().x; });
  }
  void CullTranformLocalScaleY() {
    CullBy([](Transform& t) { return t.localScale().y; });
  }
  void CullTranformLocalScaleZ() {
    CullBy([](Transform& t) { return t.localScale().z; });
  }

  float targetValue = 0;
  int flag = 0;

 private:
  void CullBy(float (*value)(Transform&));
};

}  // namespace tipper
