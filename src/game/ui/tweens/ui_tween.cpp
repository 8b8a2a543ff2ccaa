/*
 * Runs shows, hides and jumps on tweens picked by name. The short forms search the scene at each
 * call and hand the result to the forms that take a list, which filter it and act on each match
 * through one helper. No list is kept between calls, so there is nothing to register or remove.
 */
#include "game/ui/tweens/ui_tween.h"

#include <vector>

#include "engine/core/object.h"

namespace tipper {

namespace {

/// The named tweens on active objects now (disabled components included), in
/// the order of the search.
std::vector<UITween*> Search() { return FindObjectsOfType<UITween>(); }

// Works on the tweens given at the start; ones created during the loop are not reached. Each entry
// is tested just before its call, and with `ignoreName` the name plays no part.
template <class Fn>
void ForEach(const std::string& name, std::span<UITween* const> tweens, bool ignoreName, Fn&& fn) {
  // Copied: a show may enable or create tweens that the caller's list holds.
  std::vector<Ref<UITween>> copy(tweens.begin(), tweens.end());
  for (const Ref<UITween>& tween : copy) {
    if (tween && (ignoreName || tween->tweenName == name)) fn(*tween);
  }
}

}  // namespace

void UITween::Describe(Type<UITween>& type) {
  DescribeCommon(type);
  type.Field("saveInPlay", &UITween::saveInPlay)
      .Operation("ShowAllThisName", &UITween::ShowAllThisName)
      .Operation("HideAllThisName", &UITween::HideAllThisName)
      .Operation("ShowUIByName", &UITween::ShowUIByName)
      .Operation("HideUIByName", &UITween::HideUIByName);
}

// The vector from Search is a temporary that lives until the whole call returns, so the span over
// it stays valid. Passing false keeps the name test on.
void UITween::ShowTween(const std::string& name) { ShowTween(name, Search(), false); }
void UITween::HideTween(const std::string& name) { HideTween(name, Search(), false); }
void UITween::SetTweenShow(const std::string& name) { SetTweenShow(name, Search(), false); }
void UITween::SetTweenTarget(const std::string& name) { SetTweenTarget(name, Search(), false); }
void UITween::SetTweenHide(const std::string& name) { SetTweenHide(name, Search(), false); }
bool UITween::GetIsTweening(const std::string& name) {
  return GetIsTweening(name, Search(), false);
}

void UITween::ShowTween(const std::string& name, std::span<UITween* const> tweens,
                        bool ignoreName) {
  ForEach(name, tweens, ignoreName, [](UITween& t) { t.Show(); });
}
void UITween::HideTween(const std::string& name, std::span<UITween* const> tweens,
                        bool ignoreName) {
  ForEach(name, tweens, ignoreName, [](UITween& t) { t.Hide(); });
}
void UITween::SetTweenShow(const std::string& name, std::span<UITween* const> tweens,
                           bool ignoreName) {
  ForEach(name, tweens, ignoreName, [](UITween& t) { t.SetShow(); });
}
void UITween::SetTweenTarget(const std::string& name, std::span<UITween* const> tweens,
                             bool ignoreName) {
  ForEach(name, tweens, ignoreName, [](UITween& t) { t.SetTarget(); });
}
void UITween::SetTweenHide(const std::string& name, std::span<UITween* const> tweens,
                           bool ignoreName) {
  ForEach(name, tweens, ignoreName, [](UITween& t) { t.SetHide(); });
}
bool UITween::GetIsTweening(const std::string& name, std::span<UITween* const> tweens,
                            bool ignoreName) {
  bool tweening = false;
  // One moving tween is enough for true; no match gives false.
  ForEach(name, tweens, ignoreName, [&tweening](UITween& t) { tweening |= t.isTweening; });
  return tweening;
}

void UITween::ShowAllThisName() {
  // Only this tween's own state is tested; the call then shows every match, including those
  // already shown.
  if (!isShow) ShowTween(tweenName);
}
void UITween::HideAllThisName() {
  if (!isHide) HideTween(tweenName);
}

// Uses the searching forms, so tweens on active objects are found even if their component is
// disabled.
void UITween::PlayByName(const std::string& name, bool show) {
  if (show) {
    ShowTween(name);
  } else {
    HideTween(name);
  }
}

}  // namespace tipper
