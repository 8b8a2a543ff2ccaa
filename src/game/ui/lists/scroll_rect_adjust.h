#pragma once

#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"

namespace tipper {

/// Axes of the canvas: horizontal 0, vertical 1.
enum class RectAxis { Horizontal, Vertical };
std::span<const EnumName<RectAxis>> EnumNames(RectAxis);

/// Watches a scroll view: asks for more content when the player holds it
/// pulled past its far end, fades its scrollbar after a quiet spell, and
/// offers the layout sums of scroll views.
class ScrollRectAdjust : public Component {
 public:
  static void Describe(Type<ScrollRectAdjust>& type);

  /// The allowed anchored positions of content on one axis (x lowest, y highest).
  static Vec2 GetPositionRange(float& freeMoveSizeOffset, float& anchorPositionOffset,
                               float& pivotPositionOffset, float scrollRectSizeValue,
                               float contentSizeValue, float contentAnchorMin,
                               float contentAnchorMax, float contentPivot);
  static Vec2 GetPositionRange(const RectTransform& scrollRect, const RectTransform& scrollContent,
                               RectAxis axis);
  /// Whether content at `currentPosition` lies more than `maxOffset` past the
  /// low end (checkMinRange) or the high end.
  static bool CheckAnchorPositionRange(Vec2& range, float currentPosition, float maxOffset,
                                       bool checkMinRange, float scrollRectSizeValue,
                                       float contentSizeValue, float contentAnchorMin,
                                       float contentAnchorMax, float contentPivot);
  static RectAxis GetScrollRectDirectionAxis(const ScrollRect& scrollRect);
  static float GetVectorAxisValue(RectAxis axis, Vec2 vectorValue);
  static float GetElementSizeValue(RectAxis axis, const LayoutElement* layoutElementPreset);
  static float GetPaddingValue(const LayoutGroup& group, RectAxis axis);
  /// Content size for `elementCount` elements of a row, column or grid; sets
  /// contentRect's size when given, and is at least limitShowAreaRect's.
  static float CaculateLayoutSize(int elementCount, const LayoutGroup* layoutGroup,
                                  const LayoutElement* layoutElementPreset, RectAxis axis,
                                  RectTransform* contentRect = nullptr,
                                  float additionLayoutSize = 0,
                                  const RectTransform* limitShowAreaRect = nullptr);
  static float GetMinLayoutSize(int elementCount, Vec2 cellSize, GridLayoutGroup& grid,
                                RectAxis axis, float additionLayoutSize = 0);
  static float GetMinLayoutSize(int elementCount, float elementSize, float elementSpace,
                                float layoutPadding);
  static int GetMaxElementCount(float layoutSize, float elementSize, float elementSpace,
                                float layoutPadding);
  static float CacualteNormalizedPosition(int elementIndex, int totalElementCount,
                                          int singleLineElementCount);

  void ResetAutoHideTimeLeft() { autoHideScrollIntervalTimeLeft = autoHideScrollInterval; }
  void InvokeRequestMoreContensEvent() { requestMoreContensEvent.Raise(); }
  bool CheckOutRange();
  void GetItems();

  Ref<ScrollRect> scrollRect;
  Ref<RectTransform> scrollRectRectTransform;
  Ref<RectTransform> contentRectTransform;
  bool hasSendEvent = false;
  Event<> requestMoreContensEvent;
  bool inOutRangeState = false;
  /// Seconds of real time the pull must last.
  float minOutRangeDuration = 0.5f;
  float currentOutRangeRangeTime = 0;
  /// Canvas units the content must be past its end.
  float minOutRangeOffset = 10;
  Vec2 contentHorizontalPositionRange{0};
  Vec2 contentVerticalPositionRange{0};
  /// Seconds of the fade-out.
  float autoHideFadeTime = 1;
  /// Seconds the scrollbar shows after a reset.
  float autoHideScrollInterval = 5;
  float autoHideScrollIntervalTimeLeft = 0;
  Ref<CanvasGroup> autoHideScrollbarCanvasGroup;

  void OnCreate() override;
  void OnReset() override { GetItems(); }
  void OnFrame() override;
};

/// Draws a scrollbar's handle as a copy it places itself, widens the touch
/// area across the bar and turns drags of the copy into values.
class ScrollbarAdjust : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public DragHandler,
                        public EndDragHandler {
 public:
  static void Describe(Type<ScrollbarAdjust>& type);

  float OffsetPercent() const;
  float OffsetValue(float offset, float length) const;
  float MaxOffsetValue() const;

  Ref<Scrollbar> scrollbar;
  Ref<RectTransform> scrollBarRect;
  Ref<RectTransform> handle;
  Ref<RectTransform> targetCloneHandle;
  Vec2 targetAnchorPosition{0};
  Ref<RectTransform> expandArea;
  /// Times the bar's width the touch area is across the bar.
  float expandScrollBarAreaValue = 1;
  bool drag = false;

  void OnReset() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;

 private:
  bool vertical() const;
  bool reversed() const;
  float length() const;
  void Follow(Vec2 screen);
};

/// Directions of a marquee and of a scrollbar.
enum class ScrollDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
std::span<const EnumName<ScrollDirection>> EnumNames(ScrollDirection);

/// Scrolls content endlessly through a show area, wrapping around once it has left.
class ContentScrollAnimation : public Component {
 public:
  static void Describe(Type<ContentScrollAnimation>& type);
  /// Largest font size against the content's height.
  static constexpr float maxDefaultFontSizeRatio = 0.89f;

  void UpdateMoveConfig();

  Ref<RectTransform> showArea;
  Ref<RectTransform> content;
  ScrollDirection direction = ScrollDirection::RightToLeft;
  /// Canvas units beyond the edge before wrapping.
  float addtionOffset = 0;
  bool ignoreTimeScale = true;
  /// Canvas units a second.
  float moveSpeed = 300;
  bool readyToMove = false;

  void OnEnable() override;
  void OnFrame() override;

 private:
  Ref<RectTransform> preCheckContent;
  Ref<Text> preCheckContentText;
  bool isHorizontal = true;
  int moveDirectonSign = 1;
  Vec2 showAreaSize{0}, contentSize{0}, moveRange{0};
};

/// An on-screen coloured log with line wrapping.
class ScrollableText : public Component {
 public:
  static void Describe(Type<ScrollableText>& type);
  /// Indent of a wrapped line's continuation.
  static constexpr const char* kContinuation = "    ";

  void Append(const std::string& message);
  void Append(const std::string& messageStr, Color targetColor);
  void ClearMessage();

  std::vector<std::string> messages;
  /// The text area is never sized for fewer lines.
  int pageCount = 10;
  Ref<Text> textCompoment;
  int heightLineCountLimit = 2;
  int widthCharLimit = 0;
  /// Character width and line height as multiples of the font size.
  Vec2 fontSizeScale{1, 1};
  Ref<Scrollbar> scrollbar;
  /// {0} the colour as #RRGGBBAA, {1} the line.
  std::string colorFormat = "<color={0}>{1}</color>";

  void OnEnable() override;
  void OnFrame() override;

 private:
  void SizeFor(int lines);
  void MeasureLimits();
};

}  // namespace tipper
