#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/canvas/layout.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/event.h"
#include "engine/tween/ease.h"
#include "game/ui/lists/small_list.h"

namespace tipper {

class Rolvane;

/// Base of every cell of a recycling list, on the cell's root object.
class RolvaneCellView : public Component {
 public:
  static void Describe(Type<RolvaneCellView>& type);
  /// Redraws the cell from its data; cells of a kind override it.
  virtual void RefreshCellView() {}

  /// Cells with the same identifier are interchangeable for reuse.
  std::string cellIdentifier;
  /// Position in the laid-out list; in loop mode it runs over all three copies.
  int cellIndex = 0;
  /// cellIndex modulo the cell count.
  int dataIndex = 0;
  /// True while shown.
  bool active = false;
  Ref<Rolvane> parentRolvane;
};

/// What a recycling list shows: how many cells, how long each is along the
/// scroll axis (canvas units), and the cell for a data index, taken from the
/// list's GetCellView(template) and filled.
class IRolvaneDelegate {
 public:
  virtual ~IRolvaneDelegate() = default;
  virtual int GetNumberOfCells(Rolvane& list) = 0;
  virtual float GetCellViewSize(Rolvane& list, int dataIndex) = 0;
  virtual RolvaneCellView* GetCellView(Rolvane& list, int dataIndex, int cellIndex) = 0;
};

/// A scroll view that shows a long list while only the cells in view exist;
/// padders stand in for the rest and cells that leave are parked for reuse.
/// An endless loop mode lays the list out three times and jumps between the
/// copies unseen. Jumps may ease, and after a drag the list can snap to a cell.
class Rolvane : public Component, public EndDragHandler {
 public:
  static void Describe(Type<Rolvane>& type);

  enum class ScrollDirectionEnum { Vertical, Horizontal };
  enum class CellViewPositionEnum { Before, After };
  enum class ScrollbarVisibilityEnum { OnlyIfNeeded, Always, Never };
  enum class ListPositionEnum { First, Last };
  /// Seconds before `start` settles the list.
  static constexpr float kStartPositionDelay = 1;
  /// The easing of a jump; the values are those of the engine's ease table.
  using TweenType = Ease;

  // ---- settings ----
  /// Raised after each snap with the index of the item centerNumber cells on.
  Event<int> DragEndEvent;
  ScrollDirectionEnum scrollDirection = ScrollDirectionEnum::Vertical;
  float spacing = 0;
  RectOffset padding;
  bool loop = false;
  ScrollbarVisibilityEnum scrollbarVisibility = ScrollbarVisibilityEnum::OnlyIfNeeded;
  bool snapping = false;
  /// Speed along the axis (canvas units a second) at or below which a snap starts.
  float snapVelocityThreshold = 0;
  /// Where in the viewport the snapped cell is looked for, 0..1 from its start edge.
  float snapWatchOffset = 0;
  float snapJumpToOffset = 0;
  float snapCellCenterOffset = 0;
  bool snapUseCellSpacing = false;
  TweenType snapTweenType = Ease::kImmediate;
  /// Seconds.
  float snapTweenTime = 0;
  int centerNumber = 2;

  // ---- handlers for code ----
  std::function<void(RolvaneCellView&)> cellViewVisibilityChanged;
  std::function<void(RolvaneCellView&)> cellViewWillRecycle;
  std::function<void(Rolvane&, Vec2, float)> scrollerScrolled;
  std::function<void(Rolvane&, int, int)> scrollerSnapped;
  std::function<void(Rolvane&, bool)> scrollerScrollingChanged;
  std::function<void(Rolvane&, bool)> scrollerTweeningChanged;

  // ---- properties ----
  IRolvaneDelegate* Delegate() const;
  /// Also reloads on the next frame.
  void SetDelegate(IRolvaneDelegate* source);
  float ScrollPosition() const { return _scrollPosition; }
  void SetScrollPosition(float value);
  bool Loop() const { return loop; }
  void SetLoop(bool value);
  ScrollbarVisibilityEnum ScrollbarVisibility() const { return scrollbarVisibility; }
  void SetScrollbarVisibility(ScrollbarVisibilityEnum value);
  Vec2 Velocity() const;
  void SetVelocity(Vec2 value);
  float LinearVelocity() const;
  void SetLinearVelocity(float value);
  bool IsScrolling() const { return isScrolling_; }
  bool IsTweening() const { return isTweening_; }
  int StartCellViewIndex() const { return _activeCellViewsStartIndex; }
  int EndCellViewIndex() const { return _activeCellViewsEndIndex; }
  int StartDataIndex() const;
  int EndDataIndex() const;
  int NumberOfCells() const;
  ScrollRect* GetScrollRect() const { return _scrollRect.get(); }
  /// The viewport's length along the axis.
  float ScrollRectSize() const;
  const SmallList<RolvaneCellView*>& activeCellViews() const { return _activeCellViews; }
  const SmallList<RolvaneCellView*>& recycledCellViews() const { return _recycledCellViews; }
  RectTransform* container() const { return _container.get(); }
  /// What DragEndEvent would report now.
  int centerDestNumber() const;

  // ---- operations ----
  /// A parked cell of the template's identifier, else a new copy of it.
  RolvaneCellView* GetCellView(RolvaneCellView& cellTemplate);
  void ReloadData(float scrollPositionFactor = 0);
  void RefreshActiveCellViews();
  void ClearAll();
  void ClearActive();
  void ClearRecycled();
  void ToggleLoop() { SetLoop(!loop); }
  /// Puts a data index's edge at the list's start, moved by one spacing.
  void JumpToDataIndex(int dataIndex, CellViewPositionEnum position, bool useSpacing);
  /// Scrolls so the data index stands at the offsets (fractions of the
  /// viewport and of the cell), at once or eased over tweenTime seconds of
  /// real time.
  void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0,
                       bool useSpacing = true, TweenType tweenType = Ease::kImmediate,
                       float tweenTime = 0, std::function<void()> jumpComplete = {});
  float GetScrollPositionForCellViewIndex(int cellViewIndex,
                                          CellViewPositionEnum insertPosition) const;
  float GetScrollPositionForDataIndex(int dataIndex, CellViewPositionEnum insertPosition) const;
  int GetCellViewIndexAtPosition(float position) const;
  void Snap();
  /// Schedules StartPosition after a second.
  void start();
  void StartPosition();
  void OnEndDrag(PointerEventData& event) override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  int axis() const { return scrollDirection == ScrollDirectionEnum::Vertical ? 1 : 0; }
  float leadingPadding() const;
  float ScrollSize() const;
  void OnScrolled(Vec2 value);
  void Resize(bool keepPosition);
  void RefreshActive();
  void ResetVisibleCellViews();
  void ComputeRange(int& start, int& end) const;
  void AddCellView(int cellIndex, bool atEnd);
  void RecycleCell(RolvaneCellView& cell);
  void SetPadders();
  void ApplyScrollbarVisibility();
  void AppendSizes(int count, bool spacingOnFirst);
  void ClearCells(SmallList<RolvaneCellView*>& cells);
  Routine TweenPosition(TweenType tweenType, float time, float start, float end,
                        std::function<void()> jumpComplete);
  Routine WaitToSnap();
  void SnapJumpComplete();
  /// The jump as data calls it: eased as a snap is.
  void JumpToDataIndexFromData(int dataIndex, float scrollerOffset, float cellOffset);
  void RestartSnapWait();

  Ref<ScrollRect> _scrollRect;
  Ref<RectTransform> _scrollRectTransform;
  Ref<Scrollbar> _scrollbar;
  Ref<RectTransform> _container;
  Ref<HorizontalOrVerticalLayoutGroup> _layoutGroup;
  Ref<Object> delegateOwner_;
  IRolvaneDelegate* _delegate = nullptr;
  bool _reloadData = false;
  bool _refreshActive = false;
  SmallList<RolvaneCellView*> _recycledCellViews;
  Ref<LayoutElement> _firstPadder, _lastPadder;
  Ref<RectTransform> _recycledCellViewContainer;
  SmallList<float> _cellViewSizeArray;
  SmallList<float> _cellViewOffsetArray;
  float _scrollPosition = 0;
  SmallList<RolvaneCellView*> _activeCellViews;
  int _activeCellViewsStartIndex = 0, _activeCellViewsEndIndex = 0;
  int _loopFirstCellIndex = 0, _loopLastCellIndex = 0;
  float _loopFirstScrollPosition = 0, _loopLastScrollPosition = 0;
  float _loopFirstJumpTrigger = 0, _loopLastJumpTrigger = 0;
  float _lastScrollRectSize = 0;
  bool _lastLoop = false;
  ScrollbarVisibilityEnum _lastScrollbarVisibility = ScrollbarVisibilityEnum::OnlyIfNeeded;
  int _snapCellViewIndex = 0, _snapDataIndex = 0;
  bool _snapJumping = false, _snapInertia = false;
  float _tweenTimeLeft = 0;
  bool isScrolling_ = false, isTweening_ = false;
  RoutineId snapWait_;
  int scrollListener_ = 0;
  bool built_ = false;
};

std::span<const EnumName<Rolvane::ScrollDirectionEnum>> EnumNames(Rolvane::ScrollDirectionEnum);
std::span<const EnumName<Rolvane::ScrollbarVisibilityEnum>> EnumNames(
    Rolvane::ScrollbarVisibilityEnum);

}  // namespace tipper
