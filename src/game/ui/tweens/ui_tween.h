#pragma once

#include <span>
#include <string>

#include "game/ui/tweens/ui_tween_base.h"

namespace tipper {

/// The tween the screens address by name: a win banner, a star, a lock badge.
/// Each call by name looks afresh for every such tween on an active object.
class UITween : public UiTweenBase {
 public:
  static void Describe(Type<UITween>& type);

  static void ShowTween(const std::string& name);
  static void HideTween(const std::string& name);
  static void SetTweenShow(const std::string& name);
  static void SetTweenTarget(const std::string& name);
  static void SetTweenHide(const std::string& name);
  static bool GetIsTweening(const std::string& name);

  // On the given tweens instead of a search; every one with `ignoreName`.
  static void ShowTween(const std::string& name, std::span<UITween* const> tweens, bool ignoreName);
  static void HideTween(const std::string& name, std::span<UITween* const> tweens, bool ignoreName);
  static void SetTweenShow(const std::string& name, std::span<UITween* const> tweens,
                           bool ignoreName);
  static void SetTweenTarget(const std::string& name, std::span<UITween* const> tweens,
                             bool ignoreName);
  static void SetTweenHide(const std::string& name, std::span<UITween* const> tweens,
                           bool ignoreName);
  static bool GetIsTweening(const std::string& name, std::span<UITween* const> tweens,
                            bool ignoreName);

  void ShowAllThisName();
  void HideAllThisName();
  void ShowUIByName() { ShowTween(tweenName); }
  void HideUIByName() { HideTween(tweenName); }

  /// Kept with the settings.
  Ref<UITween> saveInPlay;

 protected:
  void OnCreate() override { isTweening = false; }
  void PlayByName(const std::string& name, bool show) override;
};

}  // namespace tipper
