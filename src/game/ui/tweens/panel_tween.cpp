/*
 * Plays show and hide tweens for panels: on one tween, on a given list, or on the enabled tweens
 * that share a name. Enabling puts a tween in a shared registry and disabling takes it out; in
 * play, calls by name walk that registry and run Show, Hide or a jump on the matches. The
 * overridden hooks switch the root target, raise the start and over events and run the one-shot
 * action. Alpha, fill and gradient are handled here in five matching switches, and other kinds go
 * to the base class.
 */
#include "game/ui/tweens/panel_tween.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"

namespace tipper::Velmora::Widget {

namespace {

/// Enabled tweens in the order they were enabled. A tween that leaves while
/// the list is walked leaves a hole, swept once no walk is under way, so a
/// walk neither skips nor repeats anyone.
struct Registry {
  // A slot may be empty while a walk is under way, so readers test an entry before using it.
  std::vector<Ref<UITween>> tweens;
  // A count rather than a flag, because a show may itself call tweens by name. With one walk
  // nested in another it goes 1, 2, 1, 0, and the holes are swept at 0.
  int walking = 0;

  void Sweep() {
    if (walking == 0) std::erase_if(tweens, [](const Ref<UITween>& t) { return !t; });
  }
};
AppStatic<Registry> registry;

/// Calls `fn` on every registered tween named `name`, the list read afresh at
/// each step so tweens enabled meanwhile are reached too. While authoring,
/// every tween on an active object counts instead.
template <class Fn>
void ForEachNamed(const std::string& name, Fn&& fn) {
  // An empty name reaches nobody, so unnamed tweens are not played as one group.
  if (name.empty()) return;
  if (Runtime::Exists() && !Runtime::Get().playing()) {
    for (UITween* tween : FindObjectsOfType<UITween>()) {
      if (tween->tweenName == name) fn(*tween);
    }
    return;
  }
  Registry& r = registry.get();
  ++r.walking;
  // Walked by index because `fn` may enable a tween, which appends to the vector and can
  // reallocate it under an iterator. With 3 entries, a tween enabled at i = 1 lands at index 3 and
  // is still reached in this walk.
  for (size_t i = 0; i < r.tweens.size(); ++i) {
    UITween* tween = r.tweens[i].get();
    if (tween && tween->tweenName == name) fn(*tween);
  }
  // Lowered before the sweep, which does nothing while the count is above zero.
  --r.walking;
  r.Sweep();
}

template <class Fn>
void ForEachGiven(std::span<const Ref<UITween>> tweens, Fn&& fn) {
  // Copied: a tween's show may change the caller's list.
  std::vector<Ref<UITween>> copy(tweens.begin(), tweens.end());
  for (const Ref<UITween>& tween : copy) {
    // Empty entries are passed over silently, whereas the single-pointer calls log an error for
    // null.
    if (tween) fn(*tween);
  }
}

void LogNullTarget() {
  Log::Error("Target Item is null. --> {}",
             Runtime::Exists() ? Runtime::Get().clock().time() : 0.0);
}

// Both may return null, so callers test the result or rely on KindReady having done so.
UiImage* ImageOf(const Component& c) { return c.GetComponent<UiImage>(); }
CanvasGroup* GroupOf(const Component& c) { return c.GetComponent<CanvasGroup>(); }

}  // namespace

// PaterConfigureFromPrefabTween copies by walking the type's field list, so a field added here is
// copied from the template too, unless it is saved and restored there.
void UITween::Describe(Type<UITween>& type) {
  DescribeCommon(type);
  type.Field("isHideFromTarget", &UITween::isHideFromTarget)
      .Field("startAlpha", &UITween::startAlpha)
      .Field("showTargetAlpha", &UITween::showTargetAlpha)
      .Field("hideAlpha", &UITween::hideAlpha)
      .Field("startFillAmont", &UITween::startFillAmont)
      .Field("showTargetFillAmont", &UITween::showTargetFillAmont)
      .Field("hideFillAmont", &UITween::hideFillAmont)
      .Field("colorGradient", &UITween::colorGradient)
      .Field("currentGradient", &UITween::currentGradient)
      .Field("showStartColorGradient", &UITween::showStartColorGradient)
      .Field("showTargetColorGradient", &UITween::showTargetColorGradient)
      .Field("hideColorGradient", &UITween::hideColorGradient)
      .Field("hideActive", &UITween::hideActive)
      .Field("showActive", &UITween::showActive)
      .Field("rootTarget", &UITween::rootTarget)
      .Field("TweenStartEvent", &UITween::TweenStartEvent)
      .Field("TweenOverEvent", &UITween::TweenOverEvent)
      .Operation("ShowAllThisName", &UITween::ShowAllThisName)
      .Operation("HideAllThisName", &UITween::HideAllThisName)
      .Operation("ShowUIByName", &UITween::ShowUIByName)
      .Operation("HideUIByName", &UITween::HideUIByName)
      .Operation("SetUIShowByName", &UITween::SetUIShowByName)
      .Operation("SetUITargetByName", &UITween::SetUITargetByName)
      .Operation("SetUIHideByName", &UITween::SetUIHideByName)
      .Operation("UpdateCurrentGradientColorValue", &UITween::UpdateCurrentGradientColorValue);
}

// ---- registry and lifetime ----

void UITween::AddTweenToList(UITween& tween) {
  auto& list = registry.get().tweens;
  // The search keeps a tween that is added twice in one slot, so a call by name plays it once.
  if (std::find(list.begin(), list.end(), &tween) == list.end()) list.emplace_back(&tween);
}

void UITween::RemoveTweenFromList(UITween& tween) {
  Registry& r = registry.get();
  for (Ref<UITween>& entry : r.tweens) {
    // Emptied, not erased: an erase would shift the later entries under a walk's index and make it
    // skip one. With no walk under way the sweep below removes the slot at once.
    if (entry == &tween) entry.Reset();
  }
  r.Sweep();
}

// A snapshot without the holes. The pointers do not own their tweens, and later enabling or
// disabling does not change the returned vector.
std::vector<UITween*> UITween::Registered() {
  std::vector<UITween*> out;
  for (const Ref<UITween>& t : registry.get().tweens) {
    if (t) out.push_back(t.get());
  }
  return out;
}

void UITween::OnCreate() {
  isTweening = false;
  // Brings the root target in line with the state flags the tween is created with.
  ApplyRootTarget();
}

void UITween::OnEnable() { AddTweenToList(*this); }
void UITween::OnDisable() { RemoveTweenFromList(*this); }
void UITween::OnDestroy() { waitForDestroyTweener.Kill(); }

// ---- what differs from the named tween ----

void UITween::OnShowBegins() {
  // The root target goes on at once, even with a delay, while the start event waits showDelayTime
  // seconds of real time.
  if (rootTarget) rootTarget->SetActive(true);
  Tweens::DelayedCall(*this, showDelayTime, [this] { TweenStartEvent.Raise(); }).SetUnscaled();
}

void UITween::OnHideBegins() {
  // The root target must be on for the hide to be seen; ApplyRootTarget sets its resting state.
  // Unlike a show, a hide raises no start event.
  if (rootTarget) rootTarget->SetActive(true);
}

void UITween::OnJump(TweenPose pose) {
  // A jump sets the flags and events a played tween would otherwise bring. The show start counts
  // as hidden, so a later show that respects the state still plays. Reaching the show target
  // raises no event here, while the hide pose raises the over event.
  switch (pose) {
    case TweenPose::kShowStart:
      isShow = false;
      isHide = true;
      TweenStartEvent.Raise();
      break;
    case TweenPose::kShowTarget:
      isShow = true;
      isHide = false;
      break;
    case TweenPose::kHide:
      isShow = false;
      isHide = true;
      TweenOverEvent.Raise();
      break;
  }
}

void UITween::OnCompleted() {
  // Taken out first: the action may set the next one (a panel shown again
  // from inside it), and that one must survive.
  std::function<void()> action = std::move(OverCallBack);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly to keep the
  // action one-shot.
  OverCallBack = nullptr;
  if (action) action();
  TweenOverEvent.Raise();
}

// With neither flag set the root target keeps its state. The hide test comes last, so it would win
// if both flags were set.
void UITween::ApplyRootTarget() {
  if (!rootTarget) return;
  if (isShow) rootTarget->SetActive(showActive);
  if (isHide) rootTarget->SetActive(hideActive);
}

// Passes true for ingorePreState, so the named tweens play even when they are already in the
// wanted state.
void UITween::PlayByName(const std::string& name, bool show) {
  if (show) {
    ShowTween(name, true);
  } else {
    HideTween(name, true);
  }
}

// ---- the three kinds of its own ----

bool UITween::KindReady() {
  // Alpha and fill need their component, which MakeKindTween dereferences without a test. The
  // gradient needs none here, because UpdateCurrentGradientColorValue checks for something to
  // colour itself.
  switch (tweenType) {
    case UITweenType::CanvasGroupAlpha:
      return GroupOf(*this) != nullptr;
    case UITweenType::FillAmount:
      return ImageOf(*this) != nullptr;
    case UITweenType::uiColorGradient:
      return true;
    default:
      return UiTweenBase::KindReady();
  }
}

void UITween::WritePose(TweenPose pose) {
  // Picks one of three values by pose: with start 0.2, target 1 and hide 0, kShowTarget gives 1
  // and kHide gives 0.
  auto pick = [pose](float start, float target, float hide) {
    return pose == TweenPose::kShowStart ? start : pose == TweenPose::kShowTarget ? target : hide;
  };
  switch (tweenType) {
    case UITweenType::CanvasGroupAlpha:
      SetAlphaValue(pick(startAlpha, showTargetAlpha, hideAlpha));
      break;
    case UITweenType::FillAmount:
      SetFillAmountValue(pick(startFillAmont, showTargetFillAmont, hideFillAmont));
      break;
    case UITweenType::uiColorGradient:
      SetGradientValue(pick(showStartColorGradient, showTargetColorGradient, hideColorGradient));
      break;
    default:
      UiTweenBase::WritePose(pose);
  }
}

void UITween::StopKindTweens() {
  // The keys must match those MakeKindTween sets: the component for alpha and fill, this tween's
  // address as id for the gradient. With a different key the old tween would run on against the
  // new one.
  switch (tweenType) {
    case UITweenType::CanvasGroupAlpha:
      if (CanvasGroup* group = GroupOf(*this)) Tweens::KillTarget(TargetKey(*group));
      break;
    case UITweenType::FillAmount:
      if (UiImage* image = ImageOf(*this)) Tweens::KillTarget(TargetKey(*image));
      break;
    case UITweenType::uiColorGradient:
      Tweens::KillId(TweenId(static_cast<const void*>(this)));
      break;
    default:
      UiTweenBase::StopKindTweens();
  }
}

Tween UITween::MakeKindTween(TweenPose pose, float seconds) {
  // Any pose other than kHide heads for the show target. Call this only once KindReady has
  // returned true, since the alpha and fill cases dereference their component.
  const bool hide = pose == TweenPose::kHide;
  Ref<UITween> self(this);
  switch (tweenType) {
    case UITweenType::CanvasGroupAlpha:
      return Tweens::To<float>(
                 *this, [self] { return self->AlphaValue(); },
                 [self](float v) { self->SetAlphaValue(v); }, hide ? hideAlpha : showTargetAlpha,
                 seconds)
          .SetTarget(*GroupOf(*this));
    case UITweenType::FillAmount:
      return Tweens::To<float>(
                 *this, [self] { return self->FillAmountValue(); },
                 [self](float v) { self->SetFillAmountValue(v); },
                 hide ? hideFillAmont : showTargetFillAmont, seconds)
          .SetTarget(*ImageOf(*this));
    // The setter moves only the position; OnUpdate then turns it into a colour.
    case UITweenType::uiColorGradient:
      return Tweens::To<float>(
                 *this, [self] { return self->currentGradient; },
                 [self](float v) { self->currentGradient = v; },
                 hide ? hideColorGradient : showTargetColorGradient, seconds)
          .SetId(TweenId(static_cast<const void*>(this)))
          .OnUpdate([self] { self->UpdateCurrentGradientColorValue(); });
    default:
      return UiTweenBase::MakeKindTween(pose, seconds);
  }
}

void UITween::Capture(TweenPose pose) {
  // The conditional yields a reference, so the value is assigned straight into the field for the
  // given pose and the other two stay as they are.
  auto store = [pose](float& start, float& target, float& hide, float value) {
    (pose == TweenPose::kShowStart    ? start
     : pose == TweenPose::kShowTarget ? target
                                      : hide) = value;
  };
  switch (tweenType) {
    case UITweenType::CanvasGroupAlpha:
      // A missing group is added first, so the stored alpha is that of a real group and not the 0
      // AlphaValue gives without one.
      if (!GroupOf(*this)) object().AddComponent<CanvasGroup>();
      store(startAlpha, showTargetAlpha, hideAlpha, AlphaValue());
      break;
    case UITweenType::FillAmount:
      // Without an image nothing is stored; otherwise the fallback 0 would overwrite the setting.
      if (ImageOf(*this))
        store(startFillAmont, showTargetFillAmont, hideFillAmont, FillAmountValue());
      break;
    case UITweenType::uiColorGradient:
      store(showStartColorGradient, showTargetColorGradient, hideColorGradient, currentGradient);
      break;
    default:
      UiTweenBase::Capture(pose);
  }
}

float UITween::AlphaValue() const {
  CanvasGroup* group = GroupOf(*this);
  return group ? group->alpha() : 0;
}
void UITween::SetAlphaValue(float value) {
  if (CanvasGroup* group = GroupOf(*this)) group->SetAlpha(value);
}
float UITween::FillAmountValue() const {
  UiImage* image = ImageOf(*this);
  return image ? image->fillAmount() : 0;
}
void UITween::SetFillAmountValue(float value) {
  if (UiImage* image = ImageOf(*this)) image->SetFillAmount(value);
}
void UITween::SetGradientValue(float value) {
  currentGradient = value;
  UpdateCurrentGradientColorValue();
}
void UITween::UpdateCurrentGradientColorValue() {
  // With nothing to colour the position still changes, but no colour is written.
  if (!isSprite && !graphic() && !GetComponent<SpriteRenderer>()) return;
  SetColorValue(colorGradient.Evaluate(currentGradient));
}

// ---- instance operations by its own name ----

void UITween::ShowAllThisName() {
  // Tests this tween's own state alone. Once past it, the call plays the others of the name
  // whatever their state.
  if (!isShow) ShowTween(tweenName, true);
}
void UITween::HideAllThisName() {
  if (!isHide) HideTween(tweenName, true);
}

// ---- static operations ----

void UITween::ShowTween(const std::string& name, bool ingorePreState) {
  // Without ingorePreState the test is made per tween, so in a mixed group those already shown are
  // left alone and the rest play.
  ForEachNamed(name, [ingorePreState](UITween& t) {
    if (ingorePreState || !t.isShow) t.Show();
  });
}

void UITween::HideTween(const std::string& name, bool ingorePreState) {
  ForEachNamed(name, [ingorePreState](UITween& t) {
    if (ingorePreState || !t.isHide) t.Hide();
  });
}

void UITween::SetTweenShow(const std::string& name) {
  ForEachNamed(name, [](UITween& t) { t.SetShow(); });
}
void UITween::SetTweenTarget(const std::string& name) {
  ForEachNamed(name, [](UITween& t) { t.SetTarget(); });
}
void UITween::SetTweenHide(const std::string& name) {
  ForEachNamed(name, [](UITween& t) { t.SetHide(); });
}

void UITween::ToggleToState(const std::string& name, bool showFlag, bool ingorePreState,
                            bool withoutTween) {
  // A jump takes no account of ingorePreState; the flag matters only when the change is played.
  if (showFlag) {
    withoutTween ? SetTweenTarget(name) : ShowTween(name, ingorePreState);
  } else {
    withoutTween ? SetTweenHide(name) : HideTween(name, ingorePreState);
  }
}

bool UITween::GetIsTweening(const std::string& name) {
  bool tweening = false;
  if (name.empty()) return false;
  // No walk is counted because nothing in this loop can change the list. Disabled tweens are not
  // in it, so they never make the answer true.
  for (const Ref<UITween>& t : registry.get().tweens) {
    if (t && t->tweenName == name && t->isTweening) tweening = true;
  }
  return tweening;
}

void UITween::ShowTween(std::span<const std::string> names, bool ingorePreState) {
  // The names are copied because a show may change the caller's list; the temporary vector lives
  // until the loop ends.
  for (const std::string& name : std::vector<std::string>(names.begin(), names.end())) {
    ShowTween(name, ingorePreState);
  }
}

void UITween::HideTween(std::span<const std::string> names, bool ingorePreState) {
  for (const std::string& name : std::vector<std::string>(names.begin(), names.end())) {
    HideTween(name, ingorePreState);
  }
}

void UITween::ShowTween(UITween* tween, bool ingorePreState) {
  if (!tween) return LogNullTarget();
  if (ingorePreState || !tween->isShow) tween->Show();
}

void UITween::HideTween(UITween* tween, bool ingorePreState) {
  if (!tween) return LogNullTarget();
  if (ingorePreState || !tween->isHide) tween->Hide();
}

void UITween::ShowTween(std::span<const Ref<UITween>> tweens, bool ingorePreState) {
  // Goes through the single-pointer overload, which makes the state test for each tween.
  ForEachGiven(tweens, [ingorePreState](UITween& t) { ShowTween(&t, ingorePreState); });
}
void UITween::HideTween(std::span<const Ref<UITween>> tweens, bool ingorePreState) {
  ForEachGiven(tweens, [ingorePreState](UITween& t) { HideTween(&t, ingorePreState); });
}
void UITween::SetTweenShow(std::span<const Ref<UITween>> tweens) {
  ForEachGiven(tweens, [](UITween& t) { t.SetShow(); });
}
void UITween::SetTweenTarget(std::span<const Ref<UITween>> tweens) {
  ForEachGiven(tweens, [](UITween& t) { t.SetTarget(); });
}
void UITween::SetTweenHide(std::span<const Ref<UITween>> tweens) {
  ForEachGiven(tweens, [](UITween& t) { t.SetHide(); });
}

void UITween::ToggleToState(std::span<const Ref<UITween>> tweens, bool showFlag,
                            bool ingorePreState, bool withoutTween) {
  if (showFlag) {
    withoutTween ? SetTweenTarget(tweens) : ShowTween(tweens, ingorePreState);
  } else {
    withoutTween ? SetTweenHide(tweens) : HideTween(tweens, ingorePreState);
  }
}

void UITween::PaterConfigureFromPrefabTween(UITween& target, const UITween& prefab) {
  const SceneObject* prefabRoot = prefab.rootTarget.get();
  // The common settings, poses and events, leaving out the fill, gradient
  // and hide-from-target settings.
  const bool hideFromTarget = target.isHideFromTarget;
  const float fill[3] = {target.startFillAmont, target.showTargetFillAmont, target.hideFillAmont};
  const Gradient gradient = target.colorGradient;
  const float gradients[4] = {target.currentGradient, target.showStartColorGradient,
                              target.showTargetColorGradient, target.hideColorGradient};
  // Copies every field that has an address, including those to be kept, which is why they were
  // saved above and are put back below.
  for (const FieldInfo* field : target.type().AllFields()) {
    if (!field->address) continue;
    CopyContext context;
    field->Copy(&static_cast<const Component&>(prefab), &static_cast<Component&>(target), context);
  }
  target.isHideFromTarget = hideFromTarget;
  target.startFillAmont = fill[0];
  target.showTargetFillAmont = fill[1];
  target.hideFillAmont = fill[2];
  target.colorGradient = gradient;
  target.currentGradient = gradients[0];
  target.showStartColorGradient = gradients[1];
  target.showTargetColorGradient = gradients[2];
  target.hideColorGradient = gradients[3];
  // Copied by hand, as the action is not among the fields Describe registers.
  target.OverCallBack = prefab.OverCallBack;
  if (!prefabRoot) {
    target.rootTarget = nullptr;
  } else if (prefabRoot == &prefab.object()) {
    // A template that switches its own object must not leave the target switching the template's,
    // so the link is turned to the target's own object. A root elsewhere is shared as it is.
    target.rootTarget = &target.object();
  } else {
    target.rootTarget = prefab.rootTarget;
  }
}

}  // namespace tipper::Velmora::Widget
