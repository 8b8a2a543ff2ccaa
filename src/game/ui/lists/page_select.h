#pragma once

#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"

namespace tipper {

/// The current page and the page count of a paged selector.
class PageSelect : public Component {
 public:
  static void Describe(Type<PageSelect>& type);
  int nowPage = 0;
  int maxPage = 5;
};

/// One dot a page of a selector, the current page's dot marked.
class PagePoint1 : public Component {
 public:
  static void Describe(Type<PagePoint1>& type);
  /// Seconds after start before the dots are made.
  static constexpr float kCreateDelay = 0.1f;

  void Creat();
  void FreashPosition();
  void FreashPoint();

  std::string choosePoint;
  std::string noChoosePoint;
  std::vector<Ref<UiImage>> points;
  float xDistance = 10, yDistance = 0;
  Vec2 positionOffset{0};
  Ref<PageSelect> selector;
  bool freashPositionInRuntime = false;

  void OnStart() override;
  void OnFrame() override;
};

/// A strip of pages the player drags; on release it eases to a whole page,
/// and a quick flick turns one page.
class SelectType1 : public PageSelect,
                    public PointerDownHandler,
                    public PointerUpHandler,
                    public DragHandler,
                    public EndDragHandler {
 public:
  static void Describe(Type<SelectType1>& type);
  /// Screen width the drag multiplier was tuned for, pixels.
  static constexpr float kReferenceScreenWidth = 800;

  bool draging = false;
  float moveScale = 3;
  /// Per second.
  float moveSpeed = 5;
  /// Screen pixels of the last drag step that make a flick.
  float movePageByDragSpeed = 50;
  Ref<RectTransform> rectTransfrom;
  bool moveX = true;
  bool moveY = false;
  bool fixLimit = false;
  /// Canvas units between two pages.
  float pageDistance = 1280;
  Vec2 vec{0};
  Vec2 oldAnchoredPosition{0};
  int oldPage = 0;
  float screenScale = 1;
  bool canDrag = true;

  void OnCreate() override;
  void OnFrame() override;
  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;

 private:
  int PageAt(float position, float origin) const;
};

}  // namespace tipper
