#pragma once

#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "engine/core/event.h"
#include "engine/tween/tweens.h"
#include "game/ui/lists/scroll_rect_adjust.h"

namespace tipper {

class PromotScrollListPageSelect;

/// Moves a list by itself while nobody touches the screen: after a quiet
/// spell it steps a page list one page on, or moves a scroll view's content by
/// one element, at a fixed interval, turning back or jumping back at the ends.
class EmptyTouchAutoActionDeal : public Component {
 public:
  static void Describe(Type<EmptyTouchAutoActionDeal>& type);
  enum class LoopType { Restart, Yoyo };

  /// Fingers (and mouse buttons) down now.
  static int currentScreenTouchCount();
  float deltaTime() const;
  void CheckTimeValues();
  void TriggerAutoAction();
  void CaculateScrollRectContentPositionRange();
  void FreshTestInfo();

  Ref<Text> testInfo;
  bool ignoreTimeScale = true;
  /// Seconds.
  float detectTouchDelay = 0;
  float detectTouchDelayLeft = 0;
  /// Quiet seconds after the last touch before the first step.
  float actionIntervalAfterPointUp = 2;
  /// Seconds between steps while nobody touches.
  float actionIntervalAfterPreAction = 1;
  float nextActionTimeLeft = -1;
  Event<> addtionActionAfterAutoAction;
  /// +1 forwards, -1 backwards; other values step that many pages.
  int moveDirection = 1;
  LoopType moveLoopType = LoopType::Restart;
  /// Pages at the end the forward step does not enter.
  int maxPageOffset = 0;
  Ref<PromotScrollListPageSelect> pageSelect;
  Ref<ScrollRect> scrollRect;
  /// Content units of one element step.
  int elementOffset = 100;
  /// Seconds of one content move.
  float scrollContentTweenDuration = 0.5f;
  bool alwayCaculatePositionRange = false;
  RectAxis scrollAxis = RectAxis::Horizontal;
  /// Allowed anchored positions of the content along the axis (minimum, maximum).
  Vec2 contentPositionRange{0};

  void OnStart() override;
  void OnFrame() override;
  void OnReset() override;

 private:
  float RestartInterval() const;
  void PageStep();
  void ContentMove();

  Tween preTweener;
};

std::span<const EnumName<EmptyTouchAutoActionDeal::LoopType>> EnumNames(
    EmptyTouchAutoActionDeal::LoopType);

}  // namespace tipper
