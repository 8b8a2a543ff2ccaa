#pragma once

#include <string>
#include <vector>

#include "engine/canvas/pointer_events.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace tipper {

class PromotScrollList;
class ScrollRect;
class UiImage;

/// Pages for a scroll view: a drag turns pages (a quick flick turns one),
/// and the content settles on the current page when the finger is up.
class PromotScrollListPageSelect : public Component, public DragHandler, public EndDragHandler {
 public:
  static void Describe(Type<PromotScrollListPageSelect>& type);

  int nowPage() const { return _nowPage; }
  void SetNowPage(int page);
  int maxPage() const { return _maxPage; }
  void SetMaxPage(int count);
  void SetAndClampNowPageIndex(int pageIndex, bool withoutTween = false);
  void PageStep(int step) { SetAndClampNowPageIndex(_nowPage + step); }
  /// Pages for `totalCount` elements.
  void SetMaxPageForCount(int totalCount);
  int GetElementPageIndex(int elementIndex) const;
  /// Value over `pageOffset`, rounded to the nearest page, ties to the even one.
  int GetPageOffset(float value) const;
  float nowValue();
  void SetNowValue(float value);
  void FixToPagePosition();
  /// One smooth-damp step, as a spring that settles in about `smoothTime`.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float deltaTime);
  ScrollRect* scrollView();
  void Init();
  void CheckAndSetMaxPage();
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;

  Event<> pageChangeEvent;
  Ref<PromotScrollList> scrollList;
  Ref<ScrollRect> _scrollView;
  int pageElementCount = 1;
  float pageOffset = 100;         ///< content units from one page to the next
  float forceLinerMoveTime = -1;  ///< seconds a page; 0 or less: smooth damping
  float smoothTime = 0.2f;        ///< seconds
  int moveOffsetPageDirection = 1;
  int moveOffsetValueDirection = 1;
  float quickPageStepDuration = 0.25f;  ///< seconds
  float quickPageStepMinOffset = 30;    ///< content units
  bool dragging = false;
  bool inSnapingPosition = false;

 private:
  void OnStart() override { Init(); }
  void OnFrame() override;
  float ContentPosition();
  void SetContentPosition(float value);
  int Axis();

  int _nowPage = 0;
  int _maxPage = 5;
  float velocity = 0;
  float moveOffset = 0;
  float oldPagePosition = 0;
  float nowPointDownTime = 0;
  int oldPage = 0;
  bool inited = false;
  float initOffset = 0;
  float oldValue = 0;
  float tempTargetValue = 0;
};

/// One dot per page, the current page's lit.
class PromotScrollListPagePoint : public Component {
 public:
  static void Describe(Type<PromotScrollListPagePoint>& type);
  void FreshPointIndex() { FreshPointIndex(false); }
  void FreshPointIndex(bool ignorePreState);
  void FreshPositions();
  int nowPageIndex() const;
  int pageCount() const;

  Ref<PromotScrollListPageSelect> scrollPageSelect;
  bool alwayFreshPointState = false;
  bool spriteChangeState = true;
  bool useNativeSize = true;
  std::string spriteOn;
  std::string spriteOff;
  bool colorChangeState = false;
  Color colorOn = Color::White();
  Color colorOff = Color::White();
  bool setPointPosiiton = true;
  bool alwaySetPointPosition = false;
  Vec2 pointInitPosition{0};
  Vec2 pointOffset{50, 0};
  TextAnchor positionAlignment = TextAnchor::kMiddleCenter;
  Ref<UiImage> pointTemplate;
  Ref<RectTransform> pointParent;
  std::vector<Ref<UiImage>> pointList;

 private:
  void OnStart() override;
  void OnFrame() override;
  void CheckPointCount(bool ignorePreState);
  void SetPointState(UiImage& item, bool flag, bool ignorePreState);

  int prePointCount = -1;
};

}  // namespace tipper
