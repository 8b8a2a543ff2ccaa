// The recycling list's jumps to a data index, its snapping after a drag and
// the centre report that follows a snap.
#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "game/ui/lists/rolvane.h"

namespace tipper {

void Rolvane::JumpToDataIndex(int dataIndex, CellViewPositionEnum position, bool useSpacing) {
  SetScrollPosition(GetScrollPositionForDataIndex(dataIndex, position));
  if (!useSpacing) return;
  SetScrollPosition(position == CellViewPositionEnum::Before ? _scrollPosition - spacing
                                                             : _scrollPosition + spacing);
}

// A jump that borrows the snap's tween settings but passes no completion callback, so it doesn't
// run SnapJumpComplete and raises no centre report.
void Rolvane::JumpToDataIndexFromData(int dataIndex, float scrollerOffset, float cellOffset) {
  JumpToDataIndex(dataIndex, scrollerOffset, cellOffset, true, snapTweenType, snapTweenTime);
}

// The target is the cell's start, plus cellOffset of the cell's size, minus scrollerOffset of the
// visible size. Both offsets are fractions: 0.5 and 0.5 bring the cell's middle to the middle of
// the view.
void Rolvane::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset,
                              bool useSpacing, TweenType tweenType, float tweenTime,
                              std::function<void()> jumpComplete) {
  const int n = NumberOfCells();
  float cellShift = 0;
  if (cellOffset != 0) {
    IRolvaneDelegate* source = Delegate();
    float size = source && n > 0 ? source->GetCellViewSize(*this, dataIndex) : 0;
    if (useSpacing) {
      size += spacing;
      // An inner cell has a gap on both sides, the first and last only one. An inner cell of 100
      // with spacing 10 counts as 120, so cellOffset 0.5 shifts by 60; the spacing taken off
      // further down leaves 50, the cell's middle.
      if (dataIndex > 0 && dataIndex < n - 1) size += spacing;
    }
    cellShift = size * cellOffset;
  }
  const float offset = cellShift - scrollerOffset * ScrollRectSize();
  float target;
  if (!loop) {
    target = GetScrollPositionForDataIndex(dataIndex, CellViewPositionEnum::Before) + offset;
  } else {
    // A looping list holds the data three times in a row, so the same item has three positions, n
    // cells apart. The one nearest the current position wins, and a tie goes to the later copy.
    float candidates[3];
    for (int copy = 0; copy < 3; ++copy) {
      candidates[copy] =
          GetScrollPositionForCellViewIndex(dataIndex + copy * n, CellViewPositionEnum::Before) +
          offset;
    }
    float d[3];
    for (int i = 0; i < 3; ++i) d[i] = std::abs(candidates[i] - _scrollPosition);
    if (d[0] < d[1] && d[0] < d[2]) {
      target = candidates[0];
    } else if (d[1] < d[2]) {
      target = candidates[1];
    } else {
      target = candidates[2];
    }
  }
  // The floor of 0 keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  const float last =
      std::max(0.0f, GetScrollPositionForCellViewIndex(_cellViewSizeArray.Count - 1,
                                                       CellViewPositionEnum::Before));
  target = std::clamp(target, 0.0f, last);
  if (useSpacing) target = std::clamp(target - spacing, 0.0f, last);
  StartRoutine(
      TweenPosition(tweenType, tweenTime, _scrollPosition, target, std::move(jumpComplete)));
}

// The arguments are taken by value because the coroutine outlives the call that starts it. An
// immediate or zero-length tween sets the end position at once and sends only the closing
// notification.
Routine Rolvane::TweenPosition(TweenType tweenType, float time, float start, float end,
                               std::function<void()> jumpComplete) {
  if (tweenType == Ease::kImmediate || !(time > 0)) {
    SetScrollPosition(end);
  } else {
    SetVelocity(Vec2(0));
    isTweening_ = true;
    if (scrollerTweeningChanged) {
      // Calling a copy keeps the callable alive even if the handler replaces
      // scrollerTweeningChanged while it runs.
      auto notify = scrollerTweeningChanged;
      notify(*this, true);
    }
    // Each jump keeps its own clock: several may run at once.
    float elapsed = 0;
    _tweenTimeLeft = 0;
    while (elapsed < time) {
      float p = start + (end - start) * EaseValue(tweenType, elapsed / time);
      if (loop) {
        // Past a jump trigger the position re-enters at the other end with its overshoot kept.
        // With a last trigger of 500 and a first position of 200, 530 becomes 230.
        if (end > start && p > _loopLastJumpTrigger) {
          p = _loopFirstScrollPosition + (p - _loopLastJumpTrigger);
        } else if (start > end && p < _loopFirstJumpTrigger) {
          p = _loopLastScrollPosition - (_loopFirstJumpTrigger - p);
        }
      }
      SetScrollPosition(p);
      elapsed += Time::unscaledDeltaTime();
      _tweenTimeLeft = elapsed;
      co_await NextFrame();
    }
    SetScrollPosition(end);
  }
  // The callback runs before isTweening_ is cleared, so after an animated jump it still sees the
  // list as tweening.
  if (jumpComplete) jumpComplete();
  isTweening_ = false;
  if (scrollerTweeningChanged) {
    auto notify = scrollerTweeningChanged;
    notify(*this, false);
  }
}

void Rolvane::OnEndDrag(PointerEventData& /*event*/) {
  if (snapping && !_snapJumping) RestartSnapWait();
}

// Stopping the earlier wait first leaves at most one pending, so quick repeated drags end in a
// single snap.
void Rolvane::RestartSnapWait() {
  if (snapWait_) StopRoutine(snapWait_);
  snapWait_ = StartRoutine(WaitToSnap());
}

Routine Rolvane::WaitToSnap() {
  while (std::abs(LinearVelocity()) > snapVelocityThreshold) co_await EndOfFrame();
  Snap();
}

// Snaps to the cell under the watch point, a fraction of the visible size. _snapJumping goes up
// first so that a drag ending during the jump starts no new wait, and inertia stays off until
// SnapJumpComplete restores the saved value.
void Rolvane::Snap() {
  const int n = NumberOfCells();
  if (n == 0 || !_scrollRect) return;
  _snapJumping = true;
  SetLinearVelocity(0);
  _snapInertia = _scrollRect->inertia;
  _scrollRect->inertia = false;
  const float watch = _scrollPosition + ScrollRectSize() * std::clamp(snapWatchOffset, 0.0f, 1.0f);
  _snapCellViewIndex = GetCellViewIndexAtPosition(watch);
  _snapDataIndex = _snapCellViewIndex % n;
  JumpToDataIndex(_snapDataIndex, snapJumpToOffset, snapCellCenterOffset, snapUseCellSpacing,
                  snapTweenType, snapTweenTime, [this] { SnapJumpComplete(); });
}

void Rolvane::SnapJumpComplete() {
  _snapJumping = false;
  if (_scrollRect) _scrollRect->inertia = _snapInertia;
  if (scrollerSnapped) {
    auto notify = scrollerSnapped;
    notify(*this, _snapCellViewIndex, _snapDataIndex);
  }
  DragEndEvent.Raise(centerDestNumber());
}

// With 15 cells there are 5 items, so cell 13 and centerNumber 1 give 14 % 5 = 4. The second
// modulo keeps a negative sum in range: cell 0 with centerNumber -1 also gives 4.
int Rolvane::centerDestNumber() const {
  const int n = NumberOfCells();
  // Sources list their items three times over; a shorter one counts as one copy.
  const int items = n / 3 > 0 ? n / 3 : n;
  if (items <= 0) return 0;
  return ((_snapCellViewIndex + centerNumber) % items + items) % items;
}

void Rolvane::start() { Invoke("StartPosition", kStartPositionDelay); }

void Rolvane::StartPosition() {
  OnScrolled(Vec2(1, 1));
  if (snapping && !_snapJumping) RestartSnapWait();
  RefreshActive();
}

}  // namespace tipper
