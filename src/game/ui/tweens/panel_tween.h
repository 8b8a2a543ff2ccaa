#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/ui/tweens/ui_tween_base.h"

namespace tipper {
class SceneObject;
}

namespace tipper::Velmora::Widget {

/// The panel library's tween. Beyond the named tween it knows the canvas
/// alpha, the fill amount and a gradient; it switches a root target on while
/// it moves and to `showActive` or `hideActive` after; it raises events at
/// the start of a show and at every completion, runs a one-shot action on
/// completion, and is found by name through a registry of enabled tweens.
class UITween : public UiTweenBase {
 public:
  static void Describe(Type<UITween>& type);

  // ---- by name: every enabled tween of that name ----
  static void ShowTween(const std::string& name, bool ingorePreState = false);
  static void HideTween(const std::string& name, bool ingorePreState = false);
  static void SetTweenShow(const std::string& name);
  static void SetTweenTarget(const std::string& name);
  static void SetTweenHide(const std::string& name);
  static void ToggleToState(const std::string& name, bool showFlag, bool ingorePreState,
                            bool withoutTween);
  static bool GetIsTweening(const std::string& name);
  static void ShowTween(std::span<const std::string> names, bool ingorePreState = false);
  static void HideTween(std::span<const std::string> names, bool ingorePreState = false);

  // ---- given tweens, whatever their state or name ----
  static void ShowTween(UITween* tween, bool ingorePreState);
  static void HideTween(UITween* tween, bool ingorePreState);
  static void ShowTween(std::span<const Ref<UITween>> tweens, bool ingorePreState);
  static void HideTween(std::span<const Ref<UITween>> tweens, bool ingorePreState);
  static void SetTweenShow(std::span<const Ref<UITween>> tweens);
  static void SetTweenTarget(std::span<const Ref<UITween>> tweens);
  static void SetTweenHide(std::span<const Ref<UITween>> tweens);
  static void ToggleToState(std::span<const Ref<UITween>> tweens, bool showFlag,
                            bool ingorePreState, bool withoutTween);

  static void AddTweenToList(UITween& tween);
  static void RemoveTweenFromList(UITween& tween);
  /// Enabled tweens in the order they were enabled.
  static std::vector<UITween*> Registered();
  /// Copies a template tween's settings onto another.
  static void PaterConfigureFromPrefabTween(UITween& target, const UITween& prefab);

  void ShowAllThisName();
  void HideAllThisName();
  void ShowUIByName() { ShowTween(tweenName, true); }
  void HideUIByName() { HideTween(tweenName, true); }
  void SetUIShowByName() { SetTweenShow(tweenName); }
  void SetUITargetByName() { SetTweenTarget(tweenName); }
  void SetUIHideByName() { SetTweenHide(tweenName); }
  void UpdateCurrentGradientColorValue();

  float AlphaValue() const;
  void SetAlphaValue(float value);
  float FillAmountValue() const;
  void SetFillAmountValue(float value);
  /// Moves along the gradient and shows its colour.
  void SetGradientValue(float value);

  /// The hide starts by jumping to the show target (unless relative).
  bool isHideFromTarget = true;
  float startAlpha = 0, showTargetAlpha = 0, hideAlpha = 0;
  float startFillAmont = 0, showTargetFillAmont = 0, hideFillAmont = 0;
  Gradient colorGradient;
  float currentGradient = 0;  ///< 0..1 along colorGradient
  float showStartColorGradient = 0, showTargetColorGradient = 0, hideColorGradient = 0;
  bool hideActive = false;
  bool showActive = true;
  /// Switched on while a tween starts, then to showActive or hideActive.
  Ref<SceneObject> rootTarget;
  /// Runs once when the next show or hide tween completes.
  std::function<void()> OverCallBack;
  Event<> TweenStartEvent;
  Event<> TweenOverEvent;
  /// The tween started last; it goes with this component.
  TweenHandle waitForDestroyTweener;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnShowBegins() override;
  void OnHideBegins() override;
  void OnJump(TweenPose pose) override;
  void OnCompleted() override;
  void ApplyRootTarget() override;
  bool HideStartsFromTarget() const override { return isHideFromTarget; }
  void OnTweenStarted(const Tween& tween) override { waitForDestroyTweener = tween; }
  void OnTweenForgotten() override { waitForDestroyTweener = {}; }
  void PlayByName(const std::string& name, bool show) override;

  bool KindReady() override;
  void WritePose(TweenPose pose) override;
  void StopKindTweens() override;
  Tween MakeKindTween(TweenPose pose, float seconds) override;
  void Capture(TweenPose pose) override;
};

}  // namespace tipper::Velmora::Widget
