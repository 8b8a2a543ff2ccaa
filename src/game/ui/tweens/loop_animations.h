#pragma once

#include <string>
#include <vector>

#include "engine/canvas/pointer_events.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/tween/tweens.h"

namespace tipper {

class AudioSource;
class Graphic;
class RectTransform;
class Text;

/// What the five loops share: a wait, a pass of `duration`, an ease and a
/// loop count, always on real time. Each starts by itself when first
/// enabled and goes on across disabling; StartTween restarts it.
class UiLoopAnimation : public Component {
 public:
  virtual void StartTween() = 0;
  virtual void EndTween() = 0;

  float delay = 0;     ///< seconds before the loop starts
  float duration = 1;  ///< seconds of one pass
  Ease easeType = Ease::kLinear;
  int loopCount = -1;  ///< -1 without end
  LoopKind loopType = LoopKind::kRestart;

  template <class T>
  static void DescribeLoop(Type<T>& type);

 protected:
  void OnStart() override { StartTween(); }
  /// The shared options on a loop's tween.
  void Configure(Tween tween) const;
};

/// A graphic's colour taken from a gradient at a moving position.
class ColorAnimation : public UiLoopAnimation {
 public:
  static void Describe(Type<ColorAnimation>& type);
  void StartTween() override;
  void EndTween() override;
  void FreshColor();

  Ref<Graphic> item;
  float currentValue = 0;
  float startValue = 0, endValue = 0;  ///< positions on the gradient, 0..1
  Gradient colorGradient;
};

/// An endless turn, swell or drift of a rectangle.
class RotationAnimation : public UiLoopAnimation {
 public:
  static void Describe(Type<RotationAnimation>& type);
  void StartTween() override;
  void EndTween() override;

  Ref<RectTransform> item;
  Vec3 startValue{0}, endValue{0};  ///< Euler degrees
  RotateMode rotateMode = RotateMode::kShortest;
};

class ScaleAnimation : public UiLoopAnimation {
 public:
  static void Describe(Type<ScaleAnimation>& type);
  void StartTween() override;
  void EndTween() override;

  Ref<RectTransform> item;
  Vec3 startValue{0}, endValue{0};
};

class AnchorPositionAnimation : public UiLoopAnimation {
 public:
  static void Describe(Type<AnchorPositionAnimation>& type);
  void StartTween() override;
  void EndTween() override;

  Ref<RectTransform> item;
  Vec3 startValue{0}, endValue{0};  ///< anchored positions
};

/// Types a text out letter by letter.
class TextAnimation : public UiLoopAnimation {
 public:
  static void Describe(Type<TextAnimation>& type);
  void StartTween() override;
  void EndTween() override;
  void FreshText();
  /// The first n characters of `text`, n clamped to 0 and its length.
  static std::string Prefix(const std::string& text, float length);

  Ref<Text> item;
  std::string tipInfo;
  float currentLength = 0;  ///< characters shown, whole part
  float startValue = 0, endValue = 0;
};

/// Steps a graphic through a list of colours, each for timeInterval seconds
/// of real time.
class ColorImageAnimation : public Component {
 public:
  static void Describe(Type<ColorImageAnimation>& type);
  void CheckChangeColor();

  Ref<Graphic> item;
  float timeInterval = 1;  ///< seconds
  float timeIntervalLeft = 0;
  int nowColorIndex = -1;
  std::vector<Color> colors;

 protected:
  void OnStart() override { timeIntervalLeft = 0; }
  void OnFrame() override { CheckChangeColor(); }
};

/// Swells its object while pressed.
class ButtonScaleTween : public Component,
                         public PointerDownHandler,
                         public PointerUpHandler,
                         public PointerExitHandler {
 public:
  static void Describe(Type<ButtonScaleTween>& type);
  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerExit(PointerEventData& event) override;

  Vec3 scaleTarget{1.1f};
  float tweenTime = 0.3f;  ///< seconds of real time
  Ease ease = Ease::kOutExpo;
  Vec3 oldScale{1};
};

/// Clicks when pressed: its own audio source plays the clip.
class ButtonSoundOnClick : public Component, public PointerDownHandler {
 public:
  static void Describe(Type<ButtonSoundOnClick>& type);
  void OnPointerDown(PointerEventData& event) override;

  std::string click;  ///< asset path of the clip
  Ref<AudioSource> source;

 protected:
  void OnStart() override;
};

/// An elastic pop of two or three elements, started by shake().
class UnlockAnimate : public Component {
 public:
  static void Describe(Type<UnlockAnimate>& type);
  static constexpr float kSecondPopDelay = 0.1f;  ///< seconds
  static constexpr float kPopTime = 0.5f;         ///< seconds

  void shake();
  void Play1() { Pop(0, s1); }
  void Play2() { Pop(1, s2); }
  void Play3() { Pop(2, s3); }

  std::vector<Ref<Transform>> list;
  Vec3 s1{1}, s2{1}, s3{1};  ///< the scales the pops return to

 protected:
  void OnStart() override;

 private:
  void Pop(size_t index, Vec3 rest);
};

template <class T>
void UiLoopAnimation::DescribeLoop(Type<T>& type) {
  type.Field("delay", &UiLoopAnimation::delay)
      .Field("duration", &UiLoopAnimation::duration)
      .Field("easeType", &UiLoopAnimation::easeType)
      .Field("loopCount", &UiLoopAnimation::loopCount)
      .Field("loopType", &UiLoopAnimation::loopType)
      .Field("item", &T::item)
      .Field("startValue", &T::startValue)
      .Field("endValue", &T::endValue)
      .Operation("StartTween", &T::StartTween)
      .Operation("EndTween", &T::EndTween);
}

}  // namespace tipper
