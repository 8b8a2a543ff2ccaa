#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace tipper {

enum class DropDownDirction { Up, Down, Left, Right };
std::span<const EnumName<DropDownDirction>> EnumNames(DropDownDirction);

/// The header or one entry of a drop-down: a text and a check image.
class DropDownItemElement : public Component {
 public:
  static void Describe(Type<DropDownItemElement>& type);

  bool isOn() const { return _isOn; }
  /// Raises toggleEvent when the flag changes.
  void SetIsOn(bool value);
  void Toggle();
  void SetToggleWithoutEvent(bool targetFlag);
  void ToggleEvent();
  void UpdateState();
  std::string text() const;
  /// Writes the text and names the object after it.
  void SetText(const std::string& value);
  Vec2 size() const;
  RectTransform* elementRect() const;
  bool Equals(const std::string& value) const { return text() == value; }

  Ref<UiImage> checkImage;
  Ref<Text> elementText;
  Event<> toggleEvent;

 private:
  bool _isOn = true;
};

/// A drop-down list of texts made from copies of an entry template. It opens
/// up, down, left or right with scale, fade and arrow tweens, lifts itself to
/// the top of the root canvas while open over a full-screen mask, and reports
/// the chosen text.
class DropDownItem : public Component {
 public:
  static void Describe(Type<DropDownItem>& type);
  static constexpr const char* emptyValue = "";
  /// Seconds a unit of change of the fold tweens takes.
  static constexpr float foldTweenTime = 0.5f;

  std::string Value() const { return _value; }
  void SetValue(std::string value);
  Transform& menuRoot() const;
  Canvas* rootCanvas() const;

  void Init();
  void Init(const std::vector<std::string>& targetList);
  void Init(const std::vector<std::string>& targetList, const std::string& selectItem);
  static void Init(const std::vector<std::string>& targetList, const std::string& selectItem,
                   std::span<const Ref<DropDownItem>> items);
  static void AddListener(const std::function<void(DropDownItem*)>& call,
                          std::span<const Ref<DropDownItem>> items, Object& owner);
  void ToggleFold();
  /// True folds, false opens.
  void ToggleFold(bool flag);
  void OnElementToggle(DropDownItemElement& clickItem);
  void UpdateSizeInfo();
  void UpdateSizeInfo(DropDownDirction targetDirection);
  void UpdateSelectText();

  /// The member names of an enumeration, in the order of their values.
  template <class T>
  static std::vector<std::string> GetEnumStringList() {
    std::vector<std::string> names;
    for (const auto& entry : EnumNames(T{})) names.emplace_back(entry.name);
    return names;
  }
  template <class T>
  void InitEnum(T member) {
    Init(GetEnumStringList<T>(), NameOf(member));
  }
  template <class T>
  bool TryGetEnumValue(T& out) const {
    for (const auto& entry : EnumNames(T{})) {
      if (_value == entry.name) {
        out = entry.value;
        return true;
      }
    }
    Log::Error("Parse Value({}) to  EnumType({}) Exception :no such member", _value,
               typeid(T).name());
    return false;
  }

  bool alignElementWithContent = true;
  float preAlignSizeValue = -1;
  bool AutoInit = false;
  /// Seconds of real time.
  float autoInitDelayTime = 0;
  bool foldFlag = true;
  Vec3 foldScale{1, 0, 1};
  Vec3 unfoldScale{1, 1, 1};
  DropDownDirction direction = DropDownDirction::Down;
  /// Degrees.
  Vec3 foldArrowRotation{0, 0, 90};
  Vec3 unfoldArrowRotation{0, 0, 0};
  Ref<RectTransform> foldArrowFlag;
  Ref<DropDownItemElement> selectValue;
  Ref<DropDownItemElement> itemPrefab;
  Ref<RectTransform> itemButtonRoot;
  Ref<RectTransform> menuBgMask;
  Ref<Transform> _menuRoot;
  Vec3 offset{0};
  Vec3 interval{0};
  std::vector<std::string> itemList;
  std::vector<Ref<DropDownItemElement>> itemButtons;
  Event<DropDownItem*> ValueChangeEvent;

  void OnEnable() override;

 private:
  template <class T>
  static std::string NameOf(T member) {
    for (const auto& entry : EnumNames(T{})) {
      if (entry.value == member) return entry.name;
    }
    return {};
  }
  void AlignCrossSize();
  void SetSortOrder(bool topFlag);
  void JumpToFoldScale();

  Ref<Transform> oldParent;
  int oldSiblingIndex = -1;
  std::string _value;
  bool enabledOnce_ = false;
};

}  // namespace tipper
