#include "game/ui/lists/rolvane.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace tipper {

namespace {

constexpr EnumName<Rolvane::ScrollDirectionEnum> kDirectionNames[] = {
    {"Vertical", Rolvane::ScrollDirectionEnum::Vertical},
    {"Horizontal", Rolvane::ScrollDirectionEnum::Horizontal}};
constexpr EnumName<Rolvane::ScrollbarVisibilityEnum> kScrollbarNames[] = {
    {"OnlyIfNeeded", Rolvane::ScrollbarVisibilityEnum::OnlyIfNeeded},
    {"Always", Rolvane::ScrollbarVisibilityEnum::Always},
    {"Never", Rolvane::ScrollbarVisibilityEnum::Never}};

/// Calls a handler through a copy, so it may replace itself while it runs.
template <class Fn, class... Args>
void NotifyHandler(const Fn& handler, Args&&... args) {
  if (!handler) return;
  Fn copy = handler;
  copy(std::forward<Args>(args)...);
}

}  // namespace

std::span<const EnumName<Rolvane::ScrollDirectionEnum>> EnumNames(Rolvane::ScrollDirectionEnum) {
  return kDirectionNames;
}
std::span<const EnumName<Rolvane::ScrollbarVisibilityEnum>> EnumNames(
    Rolvane::ScrollbarVisibilityEnum) {
  return kScrollbarNames;
}

void RolvaneCellView::Describe(Type<RolvaneCellView>& type) {
  type.Field("cellIdentifier", &RolvaneCellView::cellIdentifier)
      .Field("cellIndex", &RolvaneCellView::cellIndex, Hidden)
      .Field("dataIndex", &RolvaneCellView::dataIndex, Hidden)
      .Field("active", &RolvaneCellView::active, Hidden)
      .Operation("RefreshCellView", &RolvaneCellView::RefreshCellView);
}

void Rolvane::Describe(Type<Rolvane>& type) {
  type.Field("DragEndEvent", &Rolvane::DragEndEvent)
      .Field("scrollDirection", &Rolvane::scrollDirection)
      .Field("spacing", &Rolvane::spacing)
      .Field("padding", &Rolvane::padding)
      .Field("loop", &Rolvane::loop)
      .Field("scrollbarVisibility", &Rolvane::scrollbarVisibility)
      .Field("snapping", &Rolvane::snapping)
      .Field("snapVelocityThreshold", &Rolvane::snapVelocityThreshold)
      .Field("snapWatchOffset", &Rolvane::snapWatchOffset)
      .Field("snapJumpToOffset", &Rolvane::snapJumpToOffset)
      .Field("snapCellCenterOffset", &Rolvane::snapCellCenterOffset)
      .Field("snapUseCellSpacing", &Rolvane::snapUseCellSpacing)
      .Field("snapTweenType", &Rolvane::snapTweenType)
      .Field("snapTweenTime", &Rolvane::snapTweenTime)
      .Field("centerNumber", &Rolvane::centerNumber)
      .Operation("ReloadData", &Rolvane::ReloadData)
      .Operation("RefreshActiveCellViews", &Rolvane::RefreshActiveCellViews)
      .Operation("ClearAll", &Rolvane::ClearAll)
      .Operation("ToggleLoop", &Rolvane::ToggleLoop)
      .Operation("Snap", &Rolvane::Snap)
      .Operation("start", &Rolvane::start)
      .Operation("StartPosition", &Rolvane::StartPosition)
      .Operation("JumpToDataIndex", &Rolvane::JumpToDataIndexFromData);
}

// ---- set-up ----

void Rolvane::OnCreate() {
  _scrollRect = GetComponent<ScrollRect>();
  _scrollRectTransform = dynamic_cast<RectTransform*>(&transform());
  if (!_scrollRect || !_scrollRectTransform) {
    Log::Error("{}: a recycling list needs a scroll view on a canvas rectangle", Path());
    return;
  }
  ScrollRect& scroll = *_scrollRect;
  RectTransform* content = scroll.content.get();
  if (content) {
    std::vector<SceneObject*> children = content->object().children();
    for (SceneObject* child : children) DestroyImmediate(*child);
  } else {
    SceneObject& made = SceneObject::Create("Container", &object());
    content = &made.AddComponent<RectTransform>();
  }
  SceneObject& holder = content->object();
  holder.SetName("Container");
  holder.SetParent(&object(), true);
  const bool vertical = scrollDirection == ScrollDirectionEnum::Vertical;
  HorizontalOrVerticalLayoutGroup* group = nullptr;
  if (vertical) {
    group = holder.GetComponent<VerticalLayoutGroup>();
    if (!group) group = &holder.AddComponent<VerticalLayoutGroup>();
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
  } else {
    group = holder.GetComponent<HorizontalLayoutGroup>();
    if (!group) group = &holder.AddComponent<HorizontalLayoutGroup>();
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
  }
  content->SetOffsetMin({0, 0});
  content->SetOffsetMax({0, 0});
  content->SetLocalPosition(Vec3(0));
  content->SetLocalRotation(Quat(1, 0, 0, 0));
  content->SetLocalScale(Vec3(1));
  _container = content;
  scroll.content = content;
  _scrollbar = vertical ? scroll.verticalScrollbar : scroll.horizontalScrollbar;

  group->spacing = spacing;
  group->padding = padding;
  group->childAlignment = TextAnchor::kUpperLeft;
  group->childForceExpandWidth = true;
  group->childForceExpandHeight = true;
  group->SetDirty();
  _layoutGroup = group;

  scroll.horizontal = !vertical;
  scroll.vertical = vertical;

  auto makePadder = [&](const char* name) {
    SceneObject& padder = SceneObject::Create(name, &holder);
    padder.AddComponent<RectTransform>();
    return Ref<LayoutElement>(&padder.AddComponent<LayoutElement>());
  };
  _firstPadder = makePadder("First Padder");
  _lastPadder = makePadder("Last Padder");

  SceneObject& park = SceneObject::Create("Recycled Cells", &object());
  _recycledCellViewContainer = &park.AddComponent<RectTransform>();
  park.SetActive(false);

  _lastScrollRectSize = ScrollRectSize();
  _lastLoop = loop;
  _lastScrollbarVisibility = scrollbarVisibility;
  built_ = true;
}

void Rolvane::OnEnable() {
  if (!_scrollRect) return;
  scrollListener_ =
      _scrollRect->onValueChanged.AddListener(*this, [this](Vec2 v) { OnScrolled(v); });
}

void Rolvane::OnDisable() {
  if (_scrollRect && scrollListener_) _scrollRect->onValueChanged.RemoveListener(scrollListener_);
  scrollListener_ = 0;
}

// ---- properties ----

IRolvaneDelegate* Rolvane::Delegate() const { return delegateOwner_ ? _delegate : nullptr; }

void Rolvane::SetDelegate(IRolvaneDelegate* source) {
  _delegate = source;
  delegateOwner_ = source ? dynamic_cast<Object*>(source) : nullptr;
  _reloadData = true;
}

int Rolvane::NumberOfCells() const {
  IRolvaneDelegate* source = Delegate();
  if (!source) return 0;
  return std::max(0, source->GetNumberOfCells(const_cast<Rolvane&>(*this)));
}

int Rolvane::StartDataIndex() const {
  int n = NumberOfCells();
  return n > 0 ? _activeCellViewsStartIndex % n : 0;
}

int Rolvane::EndDataIndex() const {
  int n = NumberOfCells();
  return n > 0 ? _activeCellViewsEndIndex % n : 0;
}

float Rolvane::ScrollRectSize() const {
  if (!_scrollRectTransform) return 0;
  return _scrollRectTransform->rect().size()[axis()];
}

float Rolvane::leadingPadding() const {
  return static_cast<float>(axis() == 1 ? padding.top : padding.left);
}

float Rolvane::ScrollSize() const {
  if (!_container) return 0;
  return _container->sizeDelta()[axis()] - ScrollRectSize();
}

Vec2 Rolvane::Velocity() const { return _scrollRect ? _scrollRect->velocity() : Vec2(0); }

void Rolvane::SetVelocity(Vec2 value) {
  if (_scrollRect) _scrollRect->SetVelocity(value);
}

float Rolvane::LinearVelocity() const { return Velocity()[axis()]; }

void Rolvane::SetLinearVelocity(float value) {
  Vec2 v(0);
  v[axis()] = value;
  SetVelocity(v);
}

void Rolvane::SetScrollPosition(float value) {
  const float last =
      GetScrollPositionForCellViewIndex(_cellViewSizeArray.Count - 1, CellViewPositionEnum::Before);
  value = std::clamp(value, 0.0f, std::max(0.0f, last));
  if (value == _scrollPosition) return;
  _scrollPosition = value;
  if (_scrollRect) {
    const float size = ScrollSize();
    if (scrollDirection == ScrollDirectionEnum::Horizontal) {
      _scrollRect->SetHorizontalNormalizedPosition(size > 0 ? value / size : 0);
    } else {
      _scrollRect->SetVerticalNormalizedPosition(size > 0 ? 1 - value / size : 1);
    }
  }
  _refreshActive = true;
}

void Rolvane::SetLoop(bool value) {
  if (value == loop) return;
  const float remembered = _scrollPosition;
  loop = value;
  _lastLoop = loop;
  Resize(false);
  SetScrollPosition(value ? remembered + _loopFirstScrollPosition
                          : remembered - _loopFirstScrollPosition);
  ApplyScrollbarVisibility();
}

void Rolvane::SetScrollbarVisibility(ScrollbarVisibilityEnum value) {
  scrollbarVisibility = value;
  _lastScrollbarVisibility = value;
  ApplyScrollbarVisibility();
}

void Rolvane::ApplyScrollbarVisibility() {
  if (!_scrollbar || _cellViewOffsetArray.Count == 0) return;
  bool show;
  if (_cellViewOffsetArray.Last() < ScrollRectSize() || loop) {
    show = scrollbarVisibility == ScrollbarVisibilityEnum::Always;
  } else {
    show = scrollbarVisibility != ScrollbarVisibilityEnum::Never;
  }
  if (_scrollbar->object().activeSelf() != show) _scrollbar->object().SetActive(show);
}

// ---- cells ----

RolvaneCellView* Rolvane::GetCellView(RolvaneCellView& cellTemplate) {
  for (int i = 0; i < _recycledCellViews.Count; ++i) {
    RolvaneCellView* parked = _recycledCellViews[i];
    if (parked->cellIdentifier == cellTemplate.cellIdentifier) {
      _recycledCellViews.RemoveAt(i);
      return parked;
    }
  }
  if (!_container) return nullptr;
  SceneObject& copy = Instantiate(cellTemplate.object(), &_container->object());
  copy.SetActive(true);
  copy.transform().SetLocalPosition(Vec3(0));
  copy.transform().SetLocalRotation(Quat(1, 0, 0, 0));
  return copy.GetComponent<RolvaneCellView>();
}

void Rolvane::ClearCells(SmallList<RolvaneCellView*>& cells) {
  // Destroying may run hooks that touch the list: empty it first.
  std::vector<Ref<SceneObject>> doomed;
  doomed.reserve(static_cast<size_t>(cells.Count));
  for (int i = 0; i < cells.Count; ++i) doomed.emplace_back(&cells[i]->object());
  cells.Clear();
  for (const Ref<SceneObject>& o : doomed) {
    if (o) DestroyImmediate(*o);
  }
}

void Rolvane::ClearActive() { ClearCells(_activeCellViews); }
void Rolvane::ClearRecycled() { ClearCells(_recycledCellViews); }

void Rolvane::ClearAll() {
  ClearActive();
  ClearRecycled();
}

void Rolvane::RefreshActiveCellViews() {
  for (int i = 0; i < _activeCellViews.Count; ++i) _activeCellViews[i]->RefreshCellView();
}

void Rolvane::AddCellView(int cellIndex, bool atEnd) {
  const int n = NumberOfCells();
  if (n == 0 || cellIndex < 0 || cellIndex >= _cellViewSizeArray.Count || !_container) return;
  const int dataIndex = cellIndex % n;
  RolvaneCellView* cell = Delegate()->GetCellView(*this, dataIndex, cellIndex);
  if (!cell) {
    Log::Error("{}: the data source gave no cell for data index {}", Path(), dataIndex);
    return;
  }
  cell->cellIndex = cellIndex;
  cell->dataIndex = dataIndex;
  cell->active = true;
  SceneObject& o = cell->object();
  o.SetParent(&_container->object(), false);
  o.transform().SetLocalScale(Vec3(1));
  LayoutElement* element = o.GetComponent<LayoutElement>();
  if (!element) element = &o.AddComponent<LayoutElement>();
  const float length = _cellViewSizeArray[cellIndex] - (cellIndex > 0 ? spacing : 0);
  if (axis() == 0) {
    element->minWidth = length;
  } else {
    element->minHeight = length;
  }
  element->SetDirty();
  if (atEnd) {
    _activeCellViews.Add(cell);
    o.SetSiblingIndex(static_cast<int>(_container->object().childCount()) - 2);
  } else {
    _activeCellViews.AddStart(cell);
    o.SetSiblingIndex(1);
  }
  NotifyHandler(cellViewVisibilityChanged, *cell);
}

void Rolvane::RecycleCell(RolvaneCellView& cell) {
  NotifyHandler(cellViewWillRecycle, cell);
  _activeCellViews.Remove(&cell);
  _recycledCellViews.Add(&cell);
  if (_recycledCellViewContainer)
    cell.object().SetParent(&_recycledCellViewContainer->object(), true);
  cell.cellIndex = 0;
  cell.dataIndex = 0;
  cell.active = false;
  NotifyHandler(cellViewVisibilityChanged, cell);
}

void Rolvane::ComputeRange(int& start, int& end) const {
  start = GetCellViewIndexAtPosition(_scrollPosition);
  end = GetCellViewIndexAtPosition(_scrollPosition + ScrollRectSize());
}

void Rolvane::ResetVisibleCellViews() {
  int start = 0, end = 0;
  ComputeRange(start, end);
  int firstKept = -1, lastKept = -1;
  for (int i = 0; i < _activeCellViews.Count;) {
    RolvaneCellView* cell = _activeCellViews[i];
    if (cell->cellIndex < start || cell->cellIndex > end) {
      RecycleCell(*cell);  // the next cell takes its place
      continue;
    }
    if (firstKept < 0 || cell->cellIndex < firstKept) firstKept = cell->cellIndex;
    lastKept = std::max(lastKept, cell->cellIndex);
    ++i;
  }
  if (firstKept < 0) {
    for (int i = start; i <= end; ++i) AddCellView(i, true);
  } else {
    for (int i = end; i >= start; --i) {
      if (i < firstKept) AddCellView(i, false);
    }
    for (int i = start; i <= end; ++i) {
      if (i > lastKept) AddCellView(i, true);
    }
  }
  _activeCellViewsStartIndex = start;
  _activeCellViewsEndIndex = end;
  SetPadders();
}

void Rolvane::SetPadders() {
  if (!_firstPadder || !_lastPadder) return;
  float first = 0, last = 0;
  const int count = _cellViewOffsetArray.Count;
  if (NumberOfCells() > 0 && count > 0) {
    const int start = std::clamp(_activeCellViewsStartIndex, 0, count - 1);
    const int end = std::clamp(_activeCellViewsEndIndex, 0, count - 1);
    first = _cellViewOffsetArray[start] - _cellViewSizeArray[start];
    last = _cellViewOffsetArray.Last() - _cellViewOffsetArray[end];
  }
  auto set = [this](LayoutElement& padder, float length) {
    if (axis() == 0) {
      padder.minWidth = length;
    } else {
      padder.minHeight = length;
    }
    padder.SetDirty();
    if (padder.object().activeSelf() != (length > 0)) padder.object().SetActive(length > 0);
  };
  set(*_firstPadder, first);
  set(*_lastPadder, last);
}

// ---- layout ----

void Rolvane::AppendSizes(int count, bool spacingOnFirst) {
  IRolvaneDelegate* source = Delegate();
  if (!source) return;
  for (int i = 0; i < count; ++i) {
    float size = std::max(0.0f, source->GetCellViewSize(*this, i));
    if (i > 0 || spacingOnFirst) size += spacing;
    _cellViewSizeArray.Add(size);
  }
}

void Rolvane::Resize(bool keepPosition) {
  if (!built_) return;
  LayoutNow(object());
  const float remembered = _scrollPosition;
  const int n = NumberOfCells();
  _cellViewSizeArray.Clear();
  AppendSizes(n, false);
  if (loop && n > 0) {
    float length = 0;
    for (int i = 0; i < _cellViewSizeArray.Count; ++i) length += _cellViewSizeArray[i];
    const float view = ScrollRectSize();
    if (length > 0 && length < view) {
      const int repeats = static_cast<int>(std::ceil(view / length));
      for (int r = 0; r < repeats; ++r) AppendSizes(n, true);
    }
    const int copy = _cellViewSizeArray.Count;
    _loopFirstCellIndex = copy;
    _loopLastCellIndex = 2 * copy - 1;
    for (int r = 0; r < 2; ++r) {
      for (int i = 0; i < copy; ++i) {
        _cellViewSizeArray.Add(_cellViewSizeArray[i] + (i == 0 ? spacing : 0));
      }
    }
  }
  _cellViewOffsetArray.Clear();
  float sum = 0;
  for (int i = 0; i < _cellViewSizeArray.Count; ++i) {
    sum += _cellViewSizeArray[i];
    _cellViewOffsetArray.Add(sum);
  }
  if (_container) {
    const float ends = static_cast<float>(axis() == 1 ? padding.vertical() : padding.horizontal());
    Vec2 size = _container->sizeDelta();
    size[axis()] = sum + ends;
    _container->SetSizeDelta(size);
  }
  if (loop) {
    const float view = ScrollRectSize();
    _loopFirstScrollPosition =
        GetScrollPositionForCellViewIndex(_loopFirstCellIndex, CellViewPositionEnum::Before) +
        spacing * 0.5f;
    _loopLastScrollPosition =
        GetScrollPositionForCellViewIndex(_loopLastCellIndex, CellViewPositionEnum::After) - view +
        spacing * 0.5f;
    _loopFirstJumpTrigger = _loopFirstScrollPosition - view;
    _loopLastJumpTrigger = _loopLastScrollPosition + view;
  }
  ResetVisibleCellViews();
  LayoutNow(object());
  SetScrollPosition(keepPosition ? remembered : loop ? _loopFirstScrollPosition : 0);
  ApplyScrollbarVisibility();
}

void Rolvane::ReloadData(float scrollPositionFactor) {
  _reloadData = false;
  while (_activeCellViews.Count > 0) RecycleCell(*_activeCellViews[0]);
  _activeCellViewsStartIndex = 0;
  _activeCellViewsEndIndex = 0;
  if (Delegate()) Resize(false);
  if (!std::isfinite(scrollPositionFactor)) scrollPositionFactor = 0;
  _scrollPosition = std::max(0.0f, ScrollSize()) * scrollPositionFactor;
  if (_scrollRect) {
    if (scrollDirection == ScrollDirectionEnum::Horizontal) {
      _scrollRect->SetHorizontalNormalizedPosition(scrollPositionFactor);
    } else {
      _scrollRect->SetVerticalNormalizedPosition(1 - scrollPositionFactor);
    }
  }
  _refreshActive = true;
}

float Rolvane::GetScrollPositionForCellViewIndex(int cellViewIndex,
                                                 CellViewPositionEnum insertPosition) const {
  if (NumberOfCells() == 0 || cellViewIndex < 0) return 0;
  if (cellViewIndex == 0 && insertPosition == CellViewPositionEnum::Before) return 0;
  const int count = _cellViewOffsetArray.Count;
  if (cellViewIndex < count) {
    if (insertPosition == CellViewPositionEnum::Before) {
      return _cellViewOffsetArray[cellViewIndex - 1] + spacing + leadingPadding();
    }
    return _cellViewOffsetArray[cellViewIndex] + leadingPadding();
  }
  return count >= 2 ? _cellViewOffsetArray[count - 2] : 0;
}

float Rolvane::GetScrollPositionForDataIndex(int dataIndex,
                                             CellViewPositionEnum insertPosition) const {
  return GetScrollPositionForCellViewIndex(dataIndex + (loop ? NumberOfCells() : 0),
                                           insertPosition);
}

int Rolvane::GetCellViewIndexAtPosition(float position) const {
  const float lead = leadingPadding();
  int low = 0, high = _cellViewOffsetArray.Count - 1;
  while (low < high) {
    const int mid = (low + high) / 2;
    if (_cellViewOffsetArray[mid] + lead >= position) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return std::max(0, low);
}

// ---- each frame ----

void Rolvane::OnFrame() {
  if (!built_) return;
  if (_reloadData) ReloadData(0);
  const float view = ScrollRectSize();
  if ((loop && _lastScrollRectSize != view) || loop != _lastLoop) {
    Resize(true);
    _lastScrollRectSize = view;
    _lastLoop = loop;
  }
  if (scrollbarVisibility != _lastScrollbarVisibility) SetScrollbarVisibility(scrollbarVisibility);
  const float speed = LinearVelocity();
  if (speed == 0 && isScrolling_) {
    isScrolling_ = false;
    NotifyHandler(scrollerScrollingChanged, *this, false);
  } else if (speed != 0 && !isScrolling_) {
    isScrolling_ = true;
    NotifyHandler(scrollerScrollingChanged, *this, true);
  }
}

void Rolvane::OnLateFrame() {
  if (_refreshActive) RefreshActive();
}

void Rolvane::OnScrolled(Vec2 value) {
  const float size = std::max(0.0f, ScrollSize());
  _scrollPosition =
      scrollDirection == ScrollDirectionEnum::Vertical ? (1 - value.y) * size : value.x * size;
  _refreshActive = true;
  NotifyHandler(scrollerScrolled, *this, value, _scrollPosition);
  RefreshActive();
}

void Rolvane::RefreshActive() {
  _refreshActive = false;
  if (loop) {
    if (_scrollPosition < _loopFirstJumpTrigger) {
      const Vec2 velocity = Velocity();
      SetScrollPosition(_loopLastScrollPosition - (_loopFirstJumpTrigger - _scrollPosition));
      SetVelocity(velocity);
    } else if (_scrollPosition > _loopLastJumpTrigger) {
      const Vec2 velocity = Velocity();
      SetScrollPosition(_loopFirstScrollPosition + (_scrollPosition - _loopLastJumpTrigger));
      SetVelocity(velocity);
    }
  }
  int start = 0, end = 0;
  ComputeRange(start, end);
  if (start != _activeCellViewsStartIndex || end != _activeCellViewsEndIndex) {
    ResetVisibleCellViews();
  }
}

}  // namespace tipper
