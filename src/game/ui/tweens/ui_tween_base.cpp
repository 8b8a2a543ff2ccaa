/*
 * Moves one property of an object between stored poses, either as a tween or as a jump. Show and
 * Hide set the state flags, schedule their message and call Play, which writes a starting pose,
 * gets a tween from MakeKindTween and sets its timing. Completion comes back through TweenOver,
 * which may start further tweens by name. Jumps stop running tweens before they write. Both paths
 * rest on switches over tweenType, which a subclass can override to add kinds.
 */
#include "game/ui/tweens/ui_tween_base.h"

#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace tipper {

namespace {
// All eight kinds have a name here, although the switches below handle only the first five.
constexpr EnumName<UITweenType> kTweenTypeNames[] = {
    {"uiPosition", UITweenType::uiPosition}, {"uiScale", UITweenType::uiScale},
    {"uiRotate", UITweenType::uiRotate},     {"uiRectTransfrom", UITweenType::uiRectTransfrom},
    {"uiColor", UITweenType::uiColor},       {"CanvasGroupAlpha", UITweenType::CanvasGroupAlpha},
    {"FillAmount", UITweenType::FillAmount}, {"uiColorGradient", UITweenType::uiColorGradient},
};

// A loop count of 0 would be no pass at all; it means one.
int Passes(int loops) { return loops == 0 ? 1 : loops; }
}  // namespace

std::span<const EnumName<UITweenType>> EnumNames(UITweenType) { return kTweenTypeNames; }

// A cast to a void pointer yields the address of the most derived object, so the key is the same
// whichever base class the object is seen through.
const void* UiTweenBase::TargetKey(const Object& object) {
  return dynamic_cast<const void*>(&object);
}

RectTransform* UiTweenBase::rect() const { return dynamic_cast<RectTransform*>(&transform()); }

Graphic* UiTweenBase::graphic() const { return GetComponent<Graphic>(); }

void UiTweenBase::OnStart() {
  if (autoPlay) Show();
  if (autoPlayThisID) PlayByName(tweenName, true);
}

// The flags are set before Play because TweenOver reads them to choose a chain. The message has
// its own delayed call and does not depend on Play finding something to move. With showDelayTime
// 0.2 and showTime 0.5, it is due at 0.2 s and a single pass ends at 0.7 s.
void UiTweenBase::Show() {
  OnShowBegins();
  isShow = true;
  isHide = false;
  SendAfter(showDelayTime, kShowMessage);
  Play(true);
}

void UiTweenBase::Hide() {
  OnHideBegins();
  isShow = false;
  isHide = true;
  SendAfter(hideDelayTime, kHideMessage);
  Play(false);
}

void UiTweenBase::Play(bool show) {
  if (!KindReady()) {
    OnTweenForgotten();
    return;
  }
  // By default a hide first snaps to the show target, so it runs the same course wherever the
  // property stood. A relative tween skips this, since its targets count from the present value.
  if (!isRelated && (show || HideStartsFromTarget())) {
    WritePose(show ? TweenPose::kShowStart : TweenPose::kShowTarget);
  }
  Tween tween =
      MakeKindTween(show ? TweenPose::kShowTarget : TweenPose::kHide, show ? showTime : hideTime);
  // No tween means no completion to clear isTweening, so the flag is left alone on this path.
  if (!tween) {
    OnTweenForgotten();
    return;
  }
  // Passes turns a loop count of 0 into 1 and lets other values through, -1 included. An endless
  // tween does not complete, so no chain follows it.
  tween.SetDelay(show ? showDelayTime : hideDelayTime)
      .SetLoops(Passes(show ? showLoopTime : hideLoopTime), show ? showLoopType : hideLoopType)
      .SetUnscaled(ignoreTimeScale)
      .SetRelative(isRelated)
      .OnComplete([this] { TweenOver(); });
  isTweening = true;
  if (show ? useShowAnmation : useHideAnmation) {
    tween.SetEase(show ? showAnimationCurve : hideAnimationgCurve);
  } else {
    tween.SetEase(show ? showEase : hideEase);
  }
  OnTweenStarted(tween);
}

void UiTweenBase::SetShow() { Jump(TweenPose::kShowStart); }
void UiTweenBase::SetTarget() { Jump(TweenPose::kShowTarget); }
void UiTweenBase::SetHide() { Jump(TweenPose::kHide); }

void UiTweenBase::OnJump(TweenPose pose) {
  if (pose == TweenPose::kShowTarget) {
    isShow = true;
    isHide = false;
  } else if (pose == TweenPose::kHide) {
    isShow = false;
    isHide = true;
  }
}

void UiTweenBase::Jump(TweenPose pose) {
  OnJump(pose);
  if (KindReady()) {
    // Stopped first, or a running tween would overwrite the pose at its next step. Stopping does
    // not complete the tween, so isTweening is cleared here instead of in TweenOver.
    StopKindTweens();
    WritePose(pose);
    isTweening = false;
  }
  ApplyRootTarget();
}

void UiTweenBase::TweenOver() {
  OnCompleted();
  isTweening = false;
  ApplyRootTarget();
  if (!useTweenOverCall) return;
  // An empty name means no chain. The last argument picks the direction of the named tweens, so
  // the end of a show can start a hide.
  if (isShow && !ShowOverNextIDToPlayer.empty()) {
    Chain(ShowOverNextIDToPlayer, ShowOverNextIDToPlayerDelay, showOverIsUseShow);
  }
  if (isHide && !HideOverNextIDToPlayer.empty()) {
    Chain(HideOverNextIDToPlayer, HideOverNextIDToPlayerDelay, HideOverIsUseShow);
  }
}

// `name` must be one of the two name fields itself, not a copy: its address tells which field the
// delayed call reads later, and another string would be taken for the hide name. A delay of
// exactly 0 plays at once, inside TweenOver.
void UiTweenBase::Chain(const std::string& name, float delay, bool show) {
  if (delay == 0) {
    PlayByName(name, show);
    return;
  }
  // The name is read when the call falls due, so a change meanwhile counts.
  const bool fromShow = &name == &ShowOverNextIDToPlayer;
  Tweens::DelayedCall(*this, delay, [this, fromShow, show] {
    PlayByName(fromShow ? ShowOverNextIDToPlayer : HideOverNextIDToPlayer, show);
  }).SetUnscaled(ignoreTimeScale);
}

void UiTweenBase::SendAfter(float seconds, const char* message) {
  Tweens::DelayedCall(*this, seconds, [this, message] {
    object().SendMessage(message);
  }).SetUnscaled(ignoreTimeScale);
}

// ---- the five kinds both tweens know ----

bool UiTweenBase::KindReady() {
  switch (tweenType) {
    case UITweenType::uiPosition:
    case UITweenType::uiScale:
    case UITweenType::uiRotate:
      return true;
    case UITweenType::uiRectTransfrom:
      return rect() != nullptr;
    case UITweenType::uiColor:
      return isSprite ? GetComponent<SpriteRenderer>() != nullptr : graphic() != nullptr;
    default:
      return false;
  }
}

void UiTweenBase::WritePose(TweenPose pose) {
  auto pick = [pose](const auto& start, const auto& target, const auto& hide) {
    return pose == TweenPose::kShowStart ? start : pose == TweenPose::kShowTarget ? target : hide;
  };
  switch (tweenType) {
    case UITweenType::uiPosition:
      SetPositionValue(pick(showStartPosition, showTargetPosition, hidePosition));
      break;
    case UITweenType::uiScale:
      SetScaleValue(pick(showStartScale, showTargetScale, hideScale));
      break;
    case UITweenType::uiRotate:
      SetRotationValue(pick(showStartAngle, showTargetAngle, hideAngle));
      break;
    case UITweenType::uiRectTransfrom:
      SetUiRectSizeValue(pick(showStartSize, showTargetSize, hideSize));
      break;
    case UITweenType::uiColor:
      SetColorValue(pick(showStartColor, showTargetColor, hideColor));
      break;
    default:
      break;
  }
}

void UiTweenBase::StopKindTweens() {
  switch (tweenType) {
    case UITweenType::uiPosition:
    case UITweenType::uiScale:
    case UITweenType::uiRotate:
    case UITweenType::uiRectTransfrom:
      // The rectangle is the transform, so this stops both kinds of tween on it.
      Tweens::KillTarget(TargetKey(transform()));
      break;
    case UITweenType::uiColor:
      // This must choose the same component as MakeKindTween, or the kill would look for the wrong
      // target.
      if (isSprite) {
        if (auto* sprite = GetComponent<SpriteRenderer>()) Tweens::KillTarget(TargetKey(*sprite));
      } else if (Graphic* g = graphic()) {
        Tweens::KillTarget(TargetKey(*g));
      }
      break;
    default:
      break;
  }
}

// A tween made from a getter and a setter names no object of its own, so SetTarget attaches the
// one whose key StopKindTweens looks for; without it a jump could not stop the tween. A pose other
// than kHide means the show target here.
Tween UiTweenBase::MakeKindTween(TweenPose pose, float seconds) {
  auto pick = [pose](const auto& target, const auto& hide) {
    return pose == TweenPose::kHide ? hide : target;
  };
  Ref<UiTweenBase> self(this);
  switch (tweenType) {
    case UITweenType::uiPosition:
      return Tweens::To<Vec3>(
                 *this, [self] { return self->GetPositionValue(); },
                 [self](Vec3 v) { self->SetPositionValue(v); },
                 pick(showTargetPosition, hidePosition), seconds)
          .SetTarget(transform());
    case UITweenType::uiScale:
      return Tweens::Scale(*this, transform(), pick(showTargetScale, hideScale), seconds);
    case UITweenType::uiRotate:
      return Tweens::RotateLocal(*this, transform(), pick(showTargetAngle, hideAngle), seconds);
    case UITweenType::uiRectTransfrom:
      return Tweens::To<Vec2>(
                 *this, [self] { return self->GetUiRectSizeValue(); },
                 [self](Vec2 v) { self->SetUiRectSizeValue(v); }, pick(showTargetSize, hideSize),
                 seconds)
          .SetTarget(transform());
    case UITweenType::uiColor: {
      Tween tween = Tweens::To<Color>(
          *this, [self] { return self->GetColorValue(); },
          [self](Color c) { self->SetColorValue(c); }, pick(showTargetColor, hideColor), seconds);
      // Neither pointer is tested, so KindReady must have returned true beforehand, as Play makes
      // sure.
      if (isSprite) {
        tween.SetTarget(*GetComponent<SpriteRenderer>());
      } else {
        tween.SetTarget(*graphic());
      }
      return tween;
    }
    default:
      return {};
  }
}

void UiTweenBase::Capture(TweenPose pose) {
  auto store = [pose](auto& start, auto& target, auto& hide, auto value) {
    (pose == TweenPose::kShowStart    ? start
     : pose == TweenPose::kShowTarget ? target
                                      : hide) = value;
  };
  switch (tweenType) {
    case UITweenType::uiPosition:
      store(showStartPosition, showTargetPosition, hidePosition, GetPositionValue());
      break;
    case UITweenType::uiScale:
      store(showStartScale, showTargetScale, hideScale, GetScaleValue());
      break;
    case UITweenType::uiRotate:
      store(showStartAngle, showTargetAngle, hideAngle, GetRotationValue());
      break;
    case UITweenType::uiRectTransfrom:
      store(showStartSize, showTargetSize, hideSize, GetUiRectSizeValue());
      break;
    case UITweenType::uiColor:
      // Without the check a missing component would read as white and replace the stored colour.
      if (KindReady()) store(showStartColor, showTargetColor, hideColor, GetColorValue());
      break;
    default:
      break;
  }
}

// ---- the live property ----

Vec3 UiTweenBase::GetPositionValue() const {
  RectTransform* r = rect();
  if (isTransfromPosition || !r) return transform().localPosition();
  Vec2 anchored = r->anchoredPosition();
  return {anchored.x, anchored.y, transform().localPosition().z};
}

void UiTweenBase::SetPositionValue(Vec3 value) {
  RectTransform* r = rect();
  if (isTransfromPosition || !r) {
    transform().SetLocalPosition(value);
    return;
  }
  r->SetAnchoredPosition({value.x, value.y});
  Vec3 local = transform().localPosition();
  // Setting the anchored position can move local x and y, so they are read afresh and passed back
  // unchanged. For a value of (10, 20, 5) on a rectangle at z 0, the anchored call places x and y
  // and this one changes z alone.
  if (local.z != value.z) transform().SetLocalPosition({local.x, local.y, value.z});
}

Vec3 UiTweenBase::GetRotationValue() const { return transform().localEulerAngles(); }
void UiTweenBase::SetRotationValue(Vec3 value) { transform().SetLocalEulerAngles(value); }
Vec3 UiTweenBase::GetScaleValue() const { return transform().localScale(); }
void UiTweenBase::SetScaleValue(Vec3 value) { transform().SetLocalScale(value); }

Vec2 UiTweenBase::GetUiRectSizeValue() const {
  RectTransform* r = rect();
  return r ? r->sizeDelta() : Vec2(0);
}

void UiTweenBase::SetUiRectSizeValue(Vec2 value) {
  if (RectTransform* r = rect()) r->SetSizeDelta(value);
}

Color UiTweenBase::GetColorValue() const {
  if (isSprite) {
    auto* sprite = GetComponent<SpriteRenderer>();
    return sprite ? sprite->color : Color::White();
  }
  Graphic* g = graphic();
  return g ? g->color() : Color::White();
}

void UiTweenBase::SetColorValue(Color value) {
  if (isSprite) {
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->color = value;
  } else if (Graphic* g = graphic()) {
    g->SetColor(value);
  }
}

}  // namespace tipper
