#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/canvas/pointer_events.h"
#include "engine/core/component.h"

namespace tipper::Velmora::Widget {

class UITween;

/// Plays ordered groups of panel tweens one after another: each group starts
/// a fixed interval after the one before, plus its own delay. Hides them in
/// the reverse order unless told otherwise.
class UITweenList : public Component {
 public:
  static void Describe(Type<UITweenList>& type);

  struct TweenElement {
    static void Describe(Struct<TweenElement>& s);
    float delayTime = 0;  ///< seconds added before this group
    std::vector<Ref<UITween>> items;
    /// Whether any tween of the group is on an object that is on.
    bool CheckIfActiveItems() const;
    bool operator==(const TweenElement&) const = default;
  };
  /// Plays a group, ignoring its previous state or not.
  using TweenEventMethod = std::function<void(std::span<const Ref<UITween>>, bool)>;
  /// Jumps a group.
  using TweenStateMethod = std::function<void(std::span<const Ref<UITween>>)>;

  /// Jumps every tween to its show start, then starts the show cascade;
  /// returns when a further group would start, in seconds.
  float ShowTweens();
  float HideTweens();
  void StartShowTweens() { ShowTweens(); }
  void StartHideTweens() { HideTweens(); }
  /// After `delay` seconds of real time, counted from the next frame; the
  /// later call replaces an earlier one still waiting.
  void ShowTweens(float delay);
  void HideTweens(float delay);
  void SetTweensInitShow();
  void SetTweenInitHide();

  /// The cascade: delayed calls belong to `owner`.
  static float StartTweens(Object& owner, const TweenEventMethod& eventMethod,
                           const std::vector<TweenElement>& elementList, float interval,
                           bool ignoreInactiveItemDelay, bool ignoreTimeScale);
  static void StartTweens(Object& owner, const TweenEventMethod& eventMethod,
                          const std::vector<Ref<UITween>>& items, float delay,
                          bool ignoreTimeScale);
  static void SetTweenState(const TweenStateMethod& eventMethod,
                            const std::vector<TweenElement>& elementList);

  bool isAutoPlay = false;
  bool ignoreInactiveItemDelay = true;
  bool ignoreTimeScale = true;
  float showInterval = 0.3f;  ///< seconds between group starts
  float hideInterval = 0.3f;
  bool hideElemntWithReverOrder = true;
  std::vector<TweenElement> elementList;
  std::vector<TweenElement> elementHideList;
  bool delayToShow = false;
  bool delayToHide = false;
  float delayLeft = -1;  ///< seconds

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void FixHideOrder();
};

/// Shows or hides a list of panel tween names when its element is clicked,
/// pressed or released.
class UITBtnTrigger : public Component,
                      public PointerClickHandler,
                      public PointerUpHandler,
                      public PointerDownHandler {
 public:
  static void Describe(Type<UITBtnTrigger>& type);
  enum class UITweenButtonEventType : int { OnClick, OnUp, OnDown };

  void Trigger();
  void OnPointerClick(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerDown(PointerEventData& event) override;

  UITweenButtonEventType type = UITweenButtonEventType::OnClick;
  bool useShow = true;
  std::vector<std::string> ids{std::string()};
};
std::span<const EnumName<UITBtnTrigger::UITweenButtonEventType>> EnumNames(
    UITBtnTrigger::UITweenButtonEventType);

}  // namespace tipper::Velmora::Widget
