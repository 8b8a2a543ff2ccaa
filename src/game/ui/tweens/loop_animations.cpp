/*
 * Drives looping tweens of colour, rotation, scale, position and text length, along with stepped
 * colours, press feedback and an elastic pop. Each loop's StartTween ends the earlier run, puts
 * the start value in place and hands a new tween to Configure for the shared delay, loop and ease
 * settings. Colour and text loops tween a number held in the component and redraw from it on
 * update, so their tweens are found by the component's address. The transform loops are found by
 * the item they move.
 */
#include "game/ui/tweens/loop_animations.h"

#include "engine/audio/audio_source.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace tipper {

namespace {
// The cast to void yields the address of the whole object, so the key is the same whichever base
// class the reference has.
const void* Key(const Object& object) { return dynamic_cast<const void*>(&object); }

// UTF-8 bytes that begin a character.
bool Starts(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

// A loopCount of 0 plays once; other values, negative ones included, pass through unchanged. The
// tween runs on unscaled time, so it continues when the game's time scale is 0.
void UiLoopAnimation::Configure(Tween tween) const {
  tween.SetDelay(delay)
      .SetLoops(loopCount == 0 ? 1 : loopCount, loopType)
      .SetUnscaled()
      .SetEase(easeType);
}

// ---- colour from a gradient ----

void ColorAnimation::Describe(Type<ColorAnimation>& type) {
  DescribeLoop(type);
  type.Field("currentValue", &ColorAnimation::currentValue)
      .Field("colorGradient", &ColorAnimation::colorGradient)
      .Operation("FreshColor", &ColorAnimation::FreshColor);
}

void ColorAnimation::StartTween() {
  EndTween();
  currentValue = startValue;
  // Drawn at once, because the first tween update may come only after the delay.
  FreshColor();
  Ref<ColorAnimation> self(this);
  Tween tween = Tweens::To<float>(
                    *this, [self] { return self->currentValue; },
                    [self](float v) { self->currentValue = v; }, endValue, duration)
                    .SetId(TweenId(static_cast<const void*>(this)))
                    .OnUpdate([self] { self->FreshColor(); });
  Configure(tween);
}

void ColorAnimation::EndTween() { Tweens::KillId(TweenId(static_cast<const void*>(this))); }

void ColorAnimation::FreshColor() {
  if (item) item->SetColor(colorGradient.Evaluate(currentValue));
}

// ---- rotation, scale and position loops ----

void RotationAnimation::Describe(Type<RotationAnimation>& type) {
  DescribeLoop(type);
  type.Field("rotateMode", &RotationAnimation::rotateMode);
}

void RotationAnimation::StartTween() {
  if (!item) return;
  EndTween();
  item->SetLocalEulerAngles(startValue);
  Configure(Tweens::RotateLocal(*this, *item, endValue, duration, rotateMode));
}

void RotationAnimation::EndTween() {
  // The key is the item and not this component, so the kill reaches any tween registered with that
  // target, including one started by another component.
  if (item) Tweens::KillTarget(Key(*item));
}

void ScaleAnimation::Describe(Type<ScaleAnimation>& type) { DescribeLoop(type); }

void ScaleAnimation::StartTween() {
  if (!item) return;
  EndTween();
  item->SetLocalScale(startValue);
  Configure(Tweens::Scale(*this, *item, endValue, duration));
}

void ScaleAnimation::EndTween() {
  if (item) Tweens::KillTarget(Key(*item));
}

void AnchorPositionAnimation::Describe(Type<AnchorPositionAnimation>& type) { DescribeLoop(type); }

void AnchorPositionAnimation::StartTween() {
  if (!item) return;
  EndTween();
  item->SetAnchoredPosition({startValue.x, startValue.y});
  Ref<RectTransform> rect = item;
  // A tween built from a getter and a setter has no target of its own; SetTarget names the item so
  // that EndTween can find it.
  Configure(Tweens::To<Vec3>(
                *this,
                [rect] {
                  Vec2 a = rect->anchoredPosition();
                  return Vec3(a.x, a.y, rect->localPosition().z);
                },
                [rect](Vec3 v) {
                  // The z of the tweened value is dropped, so the item's depth is left as it was.
                  rect->SetAnchoredPosition({v.x, v.y});
                },
                endValue, duration)
                .SetTarget(*item));
}

void AnchorPositionAnimation::EndTween() {
  if (item) Tweens::KillTarget(Key(*item));
}

// ---- typewriter ----

void TextAnimation::Describe(Type<TextAnimation>& type) {
  DescribeLoop(type);
  type.Field("tipInfo", &TextAnimation::tipInfo)
      .Field("currentLength", &TextAnimation::currentLength)
      .Operation("FreshText", &TextAnimation::FreshText);
}

// Counts characters rather than bytes, so a multi-byte character is never cut. For "aéb" and
// length 2.7, wanted is 2; the scan passes "a" and both bytes of "é", then stops at "b" with seen
// equal to 2 and returns the first three bytes, "aé".
std::string TextAnimation::Prefix(const std::string& text, float length) {
  if (!(length >= 1)) return {};  // also for NaN
  const long long wanted = static_cast<long long>(length);
  long long seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes fail Starts, and the short circuit then leaves seen as it is.
    if (Starts(text[i]) && seen++ == wanted) return text.substr(0, i);
  }
  // Reached when the text has no more characters than wanted, so a length past the end shows the
  // whole text.
  return text;
}

void TextAnimation::StartTween() {
  EndTween();
  currentLength = startValue;
  // Sets the opening text before the delay, so the item does not go on showing its previous text.
  FreshText();
  Ref<TextAnimation> self(this);
  Configure(Tweens::To<float>(
                *this, [self] { return self->currentLength; },
                [self](float v) { self->currentLength = v; }, endValue, duration)
                .SetId(TweenId(static_cast<const void*>(this)))
                .OnUpdate([self] { self->FreshText(); }));
}

void TextAnimation::EndTween() { Tweens::KillId(TweenId(static_cast<const void*>(this))); }

void TextAnimation::FreshText() {
  if (item) item->SetText(Prefix(tipInfo, currentLength));
}

// ---- colour steps ----

void ColorImageAnimation::Describe(Type<ColorImageAnimation>& type) {
  type.Field("item", &ColorImageAnimation::item)
      .Field("timeInterval", &ColorImageAnimation::timeInterval)
      .Field("timeIntervalLeft", &ColorImageAnimation::timeIntervalLeft)
      .Field("nowColorIndex", &ColorImageAnimation::nowColorIndex)
      .Field("colors", &ColorImageAnimation::colors);
}

void ColorImageAnimation::CheckChangeColor() {
  if (colors.empty() || !item) return;
  // Unscaled time keeps the colours stepping while the game is paused.
  if (timeIntervalLeft > 0) timeIntervalLeft -= Runtime::Get().clock().unscaledDeltaTime();
  if (timeIntervalLeft > 0) return;
  // The full interval is set again and any overshoot is dropped, so one call moves at most one
  // colour, even after a long frame.
  timeIntervalLeft = timeInterval;
  // Wraps at the end: with three colours, index 2 becomes 3 % 3 = 0. A negative stored index can
  // leave a negative remainder, for example -5 gives -4 % 3 = -1, which the next line turns into
  // 0.
  nowColorIndex = (nowColorIndex + 1) % static_cast<int>(colors.size());
  if (nowColorIndex < 0) nowColorIndex = 0;
  item->SetColor(colors[static_cast<size_t>(nowColorIndex)]);
}

// ---- press feedback ----

void ButtonScaleTween::Describe(Type<ButtonScaleTween>& type) {
  type.Field("scaleTarget", &ButtonScaleTween::scaleTarget)
      .Field("tweenTime", &ButtonScaleTween::tweenTime)
      .Field("ease", &ButtonScaleTween::ease)
      .Field("oldScale", &ButtonScaleTween::oldScale);
}

void ButtonScaleTween::OnPointerDown(PointerEventData&) {
  Tweens::Scale(*this, transform(), scaleTarget, tweenTime).SetEase(ease).SetUnscaled();
}
// Returns to the stored oldScale and not to the scale at the moment of the press, so quick taps
// cannot make the size drift.
void ButtonScaleTween::OnPointerUp(PointerEventData&) {
  Tweens::Scale(*this, transform(), oldScale, tweenTime).SetEase(ease).SetUnscaled();
}
// Dragging off the button restores the size too, without waiting for the release.
void ButtonScaleTween::OnPointerExit(PointerEventData&) {
  Tweens::Scale(*this, transform(), oldScale, tweenTime).SetEase(ease).SetUnscaled();
}

void ButtonSoundOnClick::Describe(Type<ButtonSoundOnClick>& type) {
  type.Field("click", &ButtonSoundOnClick::click);
}

// The source is made here, so a press before this has run stays silent.
void ButtonSoundOnClick::OnStart() {
  AudioSource& added = object().AddComponent<AudioSource>();
  added.clip = click;
  added.loop = false;
  source = &added;
}

// The sound starts on the press, not on a completed click.
void ButtonSoundOnClick::OnPointerDown(PointerEventData&) {
  if (source && !click.empty()) source->Play();
}

// ---- elastic pop ----

void UnlockAnimate::Describe(Type<UnlockAnimate>& type) {
  type.Field("list", &UnlockAnimate::list)
      .Field("s1", &UnlockAnimate::s1)
      .Field("s2", &UnlockAnimate::s2)
      .Field("s3", &UnlockAnimate::s3)
      .Operation("shake", &UnlockAnimate::shake)
      .Operation("Play1", &UnlockAnimate::Play1)
      .Operation("Play2", &UnlockAnimate::Play2)
      .Operation("Play3", &UnlockAnimate::Play3);
}

// The rest scales are read once, before shake is used, so repeated pops end at the original size
// and not at one caught in mid-tween. A missing entry leaves its stored scale unchanged.
void UnlockAnimate::OnStart() {
  if (list.size() > 0 && list[0]) s1 = list[0]->localScale();
  if (list.size() > 1 && list[1]) s2 = list[1]->localScale();
  if (list.size() > 2 && list[2]) s3 = list[2]->localScale();
}

// The second item pops first and the first follows after kSecondPopDelay; the third, if there is
// one, goes along with the second. The strings match the operation names given in Describe.
void UnlockAnimate::shake() {
  Invoke("Play2", 0);
  Invoke("Play1", kSecondPopDelay);
  if (list.size() > 2) Invoke("Play3", 0);
}

void UnlockAnimate::Pop(size_t index, Vec3 rest) {
  if (index >= list.size() || !list[index]) return;
  Transform& item = *list[index];
  // Jumps to half size and springs back: a rest scale of 1.2 starts at 0.6, and the elastic ease
  // overshoots before settling at 1.2.
  item.SetLocalScale(rest * 0.5f);
  Tweens::Scale(*this, item, rest, kPopTime).SetEase(Ease::kOutElastic);
}

}  // namespace tipper
