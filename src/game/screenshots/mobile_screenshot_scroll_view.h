#pragma once

#include <string>
#include <vector>

#include "engine/canvas/pointer_events.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/screenshots/screenshot_data.h"

namespace tipper::MobileScreenshot {

class MobileScreenshotElement;
class MobileScreenshotManager;

/// The gallery: every saved picture, newest first, one a page on an endless
/// strip, over a few recycled slots. The game stands still while it is open;
/// the strip moves on real time.
class MobileScreenshotScrollView : public Component {
 public:
  static void Describe(Type<MobileScreenshotScrollView>& type);

  /// Slots are recycled once this part of a page beyond the outermost slot.
  static constexpr float kRecycleMargin = 0.25f;

  void Load(const std::vector<ScreenshotRecord>& list, int showIndex);
  void PageStep(int step);
  void PageStepWithoutTween(int step, bool withoutTween);
  void ShowPageElement(int targetIndex, bool withoutTween);
  void OnBeginDrag();
  void OnDrag();
  void OnEndDrag();

  /// Page distance: the slot template's width and the gap. Never below 1, so
  /// paging always ends.
  float pageDistance() const;
  /// The page under a strip position, rounding to the nearest page (an exact
  /// half stays with the page nearer page 0).
  int CaculatePageIndex(float position) const;
  float PagePosition() const;
  void SetPagePosition(float x);
  int CurrentDataIndex();
  void SetCurrentDataIndex(int index);
  int TargetDataIndex();
  void SetTargetDataIndex(int index);
  MobileScreenshotElement* Element(int index) const;
  ScreenshotRecord Data(int index) const;
  int DataIndex(const MobileScreenshotElement* element) const;
  float LimitPosition() const;
  static int RepeatIndex(int index, int count);
  /// "04 / 12": the shown picture's place and the count.
  std::string PageIndexText(int pageIndex) const;

  bool setTimeScale = true;
  Ref<MobileScreenshotManager> manager;
  int preLoadCountInSidee = 1;
  int preLoadDataLimit = -1;
  bool loop = true;
  std::vector<ScreenshotRecord> dataList;
  std::vector<Ref<MobileScreenshotElement>> screenshotElementList;
  Ref<MobileScreenshotElement> elementTemplate;
  Color elementEmptyColor{0.5f, 0.5f, 0.5f, 1};
  Ref<RectTransform> showPosition;
  float pagesOffset = 10;
  Ref<RectTransform> pageRoot;
  float targetPagePosition = 0;
  /// Canvas units a second, worked out so every move takes pageMoveDuration.
  float pageMoveSpeed = 800;
  float pageMoveDuration = 1;
  int loopClampCount = 5;
  Ref<Transform> loadingFlag;
  float rotationSpeed = 0;
  Ref<Button> leftButton;
  Ref<Button> rightButton;
  Ref<SceneObject> emptyListTip;
  Ref<Text> pageIndexText;
  int _currentDataIndex = 0;
  int _targetDataIndex = 0;
  bool onDraging = false;

  /// Authoring: an object that first gets this component is named after it.
  void OnReset() override;

 private:
  void OnFrame() override;
  void SetUp();
  void ShowIndexText(int pageIndex);
  void ReleaseFarPictures(int shownPage);
};

/// A surface a finger drags: it raises its events and moves its strip along.
class MobileScreenshotDragSurface : public Component,
                                    public BeginDragHandler,
                                    public DragHandler,
                                    public EndDragHandler {
 public:
  static void Describe(Type<MobileScreenshotDragSurface>& type);

  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;

  /// The strip the drag moves sideways; none moves nothing.
  Ref<RectTransform> moveTarget;
  Event<> onBeginDragEvent;
  Event<> onDragEvent;
  Event<> onEndDragEvent;
};

}  // namespace tipper::MobileScreenshot
