#pragma once

#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/type.h"
#include "engine/tween/tweens.h"

namespace tipper {

class Graphic;
class RectTransform;

/// The property a UI tween moves. The screens' named tween knows the first
/// five; the panel tween all eight.
enum class UITweenType : int {
  uiPosition,       ///< anchored position (local position with isTransfromPosition)
  uiScale,          ///< local scale
  uiRotate,         ///< local Euler angles, each the shorter way round
  uiRectTransfrom,  ///< size delta of the rectangle
  uiColor,          ///< colour of the UI graphic, or of the sprite renderer with isSprite
  CanvasGroupAlpha,
  FillAmount,
  uiColorGradient,  ///< a position on a gradient, whose colour goes to the graphic
};
std::span<const EnumName<UITweenType>> EnumNames(UITweenType);

/// One of the three stored poses.
enum class TweenPose { kShowStart, kShowTarget, kHide };

/// What the screens' named tween and the panel tween share: one property of
/// the object between a show start, a show target and a hide pose; showing
/// tweens from the first to the second, hiding from the second to the third;
/// jumps to any of them; the "ZOKAUIShow" and "ZOKAUIHide" messages; chaining
/// a further tween by name on completion. Every tween and delayed call belongs
/// to this component, so none outlives it or completes after it has gone.
class UiTweenBase : public Component {
 public:
  static constexpr const char* kShowMessage = "ZOKAUIShow";
  static constexpr const char* kHideMessage = "ZOKAUIHide";

  void Show();
  void Hide();
  /// Jumps to the show start, the show target or the hide pose.
  void SetShow();
  void SetTarget();
  void SetHide();
  /// The completion step of a show or hide tween.
  void TweenOver();

  /// Records the property's present value as one of the poses (authoring).
  void UpdateShowStartValue() { Capture(TweenPose::kShowStart); }
  void UpdateTargetValue() { Capture(TweenPose::kShowTarget); }
  void UpdateHideValue() { Capture(TweenPose::kHide); }

  // The live property, whatever the kind.
  Vec3 GetPositionValue() const;
  void SetPositionValue(Vec3 value);
  Vec3 GetRotationValue() const;
  void SetRotationValue(Vec3 value);
  Vec3 GetScaleValue() const;
  void SetScaleValue(Vec3 value);
  Vec2 GetUiRectSizeValue() const;
  void SetUiRectSizeValue(Vec2 value);
  Color GetColorValue() const;
  void SetColorValue(Color value);

  UITweenType tweenType = UITweenType::uiPosition;
  std::string tweenName;
  float showTime = 0.5f;  ///< seconds of one pass
  float hideTime = 0.5f;
  float showDelayTime = 0;  ///< seconds before the tween and its message
  float hideDelayTime = 0;
  Ease showEase = Ease::kLinear;
  bool useShowAnmation = false;  ///< ease by showAnimationCurve instead
  bool useHideAnmation = false;
  AnimationCurve showAnimationCurve;
  AnimationCurve hideAnimationgCurve;
  Ease hideEase = Ease::kLinear;
  bool ignoreTimeScale = true;
  int showLoopTime = 1;  ///< passes; -1 without end
  LoopKind showLoopType = LoopKind::kRestart;
  int hideLoopTime = 1;
  LoopKind hideLoopType = LoopKind::kRestart;
  bool autoPlay = false;
  bool autoPlayThisID = false;
  bool isTweening = false;
  /// No start pose is written, and targets are offsets from the value at the start.
  bool isRelated = false;
  bool isTransfromPosition = false;
  bool isSprite = false;
  bool isShow = false;
  bool isHide = false;
  bool useTweenOverCall = false;
  std::string ShowOverNextIDToPlayer;
  std::string HideOverNextIDToPlayer;
  float ShowOverNextIDToPlayerDelay = 0;  ///< seconds
  float HideOverNextIDToPlayerDelay = 0;
  bool showOverIsUseShow = true;
  bool HideOverIsUseShow = true;
  Vec3 showStartPosition{0}, showTargetPosition{0}, hidePosition{0};
  Vec3 showStartAngle{0}, showTargetAngle{0}, hideAngle{0};  ///< degrees
  Vec3 showStartScale{0}, showTargetScale{0}, hideScale{0};
  Vec2 showStartSize{0}, showTargetSize{0}, hideSize{0};
  Color showStartColor{0, 0, 0, 0}, showTargetColor{0, 0, 0, 0}, hideColor{0, 0, 0, 0};

  /// The fields both kinds of tween describe, in the same words.
  template <class T>
  static void DescribeCommon(Type<T>& type);

 protected:
  void OnStart() override;

  // What differs between the two tweens.
  virtual void OnShowBegins() {}
  virtual void OnHideBegins() {}
  /// Sets the flags (and raises events) of a jump to `pose`.
  virtual void OnJump(TweenPose pose);
  virtual void OnCompleted() {}
  /// The root-target rule of the panel tween; the named tween has none.
  virtual void ApplyRootTarget() {}
  virtual bool HideStartsFromTarget() const { return true; }
  virtual void OnTweenStarted(const Tween& /*tween*/) {}
  virtual void OnTweenForgotten() {}
  /// Shows or hides every tween of `name`, whatever their state.
  virtual void PlayByName(const std::string& name, bool show) = 0;

  /// Whether the kind can move anything on this object now.
  virtual bool KindReady();
  virtual void WritePose(TweenPose pose);
  /// Stops the running tweens of the kind's property, without completing them.
  virtual void StopKindTweens();
  /// The tween of the property towards `pose`; an empty handle when none.
  virtual Tween MakeKindTween(TweenPose pose, float seconds);
  virtual void Capture(TweenPose pose);

  RectTransform* rect() const;
  Graphic* graphic() const;
  static const void* TargetKey(const Object& object);

 private:
  void Play(bool show);
  void Jump(TweenPose pose);
  void SendAfter(float seconds, const char* message);
  void Chain(const std::string& name, float delay, bool show);
};

template <class T>
void UiTweenBase::DescribeCommon(Type<T>& type) {
  using Op = void (T::*)();
  type.Field("tweenType", &UiTweenBase::tweenType)
      .Field("tweenName", &UiTweenBase::tweenName)
      .Field("showTime", &UiTweenBase::showTime)
      .Field("hideTime", &UiTweenBase::hideTime)
      .Field("showDelayTime", &UiTweenBase::showDelayTime)
      .Field("hideDelayTime", &UiTweenBase::hideDelayTime)
      .Field("showEase", &UiTweenBase::showEase)
      .Field("useShowAnmation", &UiTweenBase::useShowAnmation)
      .Field("useHideAnmation", &UiTweenBase::useHideAnmation)
      .Field("showAnimationCurve", &UiTweenBase::showAnimationCurve)
      .Field("hideAnimationgCurve", &UiTweenBase::hideAnimationgCurve)
      .Field("hideEase", &UiTweenBase::hideEase)
      .Field("ignoreTimeScale", &UiTweenBase::ignoreTimeScale)
      .Field("showLoopTime", &UiTweenBase::showLoopTime)
      .Field("showLoopType", &UiTweenBase::showLoopType)
      .Field("hideLoopTime", &UiTweenBase::hideLoopTime)
      .Field("hideLoopType", &UiTweenBase::hideLoopType)
      .Field("autoPlay", &UiTweenBase::autoPlay)
      .Field("autoPlayThisID", &UiTweenBase::autoPlayThisID)
      .Field("isTweening", &UiTweenBase::isTweening)
      .Field("isRelated", &UiTweenBase::isRelated)
      .Field("isTransfromPosition", &UiTweenBase::isTransfromPosition)
      .Field("isSprite", &UiTweenBase::isSprite)
      .Field("isShow", &UiTweenBase::isShow)
      .Field("isHide", &UiTweenBase::isHide)
      .Field("useTweenOverCall", &UiTweenBase::useTweenOverCall)
      .Field("ShowOverNextIDToPlayer", &UiTweenBase::ShowOverNextIDToPlayer)
      .Field("HideOverNextIDToPlayer", &UiTweenBase::HideOverNextIDToPlayer)
      .Field("ShowOverNextIDToPlayerDelay", &UiTweenBase::ShowOverNextIDToPlayerDelay)
      .Field("HideOverNextIDToPlayerDelay", &UiTweenBase::HideOverNextIDToPlayerDelay)
      .Field("showOverIsUseShow", &UiTweenBase::showOverIsUseShow)
      .Field("HideOverIsUseShow", &UiTweenBase::HideOverIsUseShow)
      .Field("showStartPosition", &UiTweenBase::showStartPosition)
      .Field("showTargetPosition", &UiTweenBase::showTargetPosition)
      .Field("hidePosition", &UiTweenBase::hidePosition)
      .Field("showStartAngle", &UiTweenBase::showStartAngle)
      .Field("showTargetAngle", &UiTweenBase::showTargetAngle)
      .Field("hideAngle", &UiTweenBase::hideAngle)
      .Field("showStartScale", &UiTweenBase::showStartScale)
      .Field("showTargetScale", &UiTweenBase::showTargetScale)
      .Field("hideScale", &UiTweenBase::hideScale)
      .Field("showStartSize", &UiTweenBase::showStartSize)
      .Field("showTargetSize", &UiTweenBase::showTargetSize)
      .Field("hideSize", &UiTweenBase::hideSize)
      .Field("showStartColor", &UiTweenBase::showStartColor)
      .Field("showTargetColor", &UiTweenBase::showTargetColor)
      .Field("hideColor", &UiTweenBase::hideColor)
      .Operation("Show", Op(&UiTweenBase::Show))
      .Operation("Hide", Op(&UiTweenBase::Hide))
      .Operation("SetShow", Op(&UiTweenBase::SetShow))
      .Operation("SetTarget", Op(&UiTweenBase::SetTarget))
      .Operation("SetHide", Op(&UiTweenBase::SetHide))
      .Operation("UpdateShowStartValue", Op(&UiTweenBase::UpdateShowStartValue))
      .Operation("UpdateTargetValue", Op(&UiTweenBase::UpdateTargetValue))
      .Operation("UpdateHideValue", Op(&UiTweenBase::UpdateHideValue))
      .Operation("TweenOver", Op(&UiTweenBase::TweenOver));
}

}  // namespace tipper
