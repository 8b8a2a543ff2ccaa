#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace tipper {

class PromotScrollList;
class RectTransform;
class Text;
class UiImage;

/// A tab's button: raises its click with itself, and shows on or off.
class PromotMoregameTapButton : public Component {
 public:
  static void Describe(Type<PromotMoregameTapButton>& type);
  void InvokeClickEvent() { onClickEvent.Raise(this); }
  void SetButtonStateView(bool flag);

  Event<PromotMoregameTapButton*> onClickEvent;
  Ref<UiImage> stateImage;
  std::string onStateSprite;
  std::string offStateSprite;
  Ref<Text> stateLable;
  Color onStateLableColor = Color::White();
  Color offStateLableColor = Color::White();
};

/// One tab of the more-games window: its button, its page and the list on it.
struct PromotMoregamesTap {
  static void Describe(Struct<PromotMoregamesTap>& s);
  static const PromotMoregamesTap* GetTapByButton(const std::vector<PromotMoregamesTap>& taps,
                                                  const PromotMoregameTapButton* tapButton);
  bool operator==(const PromotMoregamesTap& other) const;

  int tapIndex = -1;  ///< orders the tabs for the slide's direction
  bool disactiveInHide = true;
  Ref<PromotMoregameTapButton> tapButton;
  Ref<RectTransform> tapWindow;
  Ref<PromotScrollList> scrollList;
};

/// The more-games window: tabs whose pages slide in and out.
class PromotMoregames : public Component {
 public:
  static void Describe(Type<PromotMoregames>& type);
  static constexpr std::string_view kTypeName = "PromotMoregames";

  void Close();
  void OnTapClick(PromotMoregameTapButton* evt);
  void CaculateScrollContentSize();
  void ChangeToTap(const PromotMoregamesTap* nextTap, bool withoutTween);

  bool destroyToClose = true;
  Ease hideTweenType = Ease::kInQuad;
  Ease showTweenType = Ease::kOutQuad;
  float tweenDuration = 0.3f;  ///< real seconds of a slide
  Ref<RectTransform> leftSideHideTransform;
  Ref<RectTransform> centerShowTransform;
  Ref<RectTransform> rightSideHideTransform;
  std::vector<PromotMoregamesTap> taps;
  /// The tab shown; before the window starts, the button of the tab to open first.
  PromotMoregamesTap currentTap;

 private:
  void OnStart() override { InitTapWindows(); }
  void InitTapWindows();
  void Park(const PromotMoregamesTap& tap, const Ref<RectTransform>& side);
  void Slide(const PromotMoregamesTap& tap, const Ref<RectTransform>& from,
             const Ref<RectTransform>& to, Ease ease, bool hideAtEnd);
  void CompleteSlides();

  std::vector<Tween> inTweeningTweens;
};

}  // namespace tipper
