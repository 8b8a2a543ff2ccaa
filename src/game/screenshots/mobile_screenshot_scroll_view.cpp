/*
 * Drives a strip of pages with a few slots: page i is centred when the strip stands at -i times
 * the page distance, and page numbers run freely past either end until a lookup wraps them onto a
 * record or a slot. Load takes the records, makes the slots ready and jumps to a page; paging and
 * the end of a drag set a target position. OnFrame glides the strip there, moves slots round,
 * hands them their records and lets go of distant pictures. The current page is worked out afresh
 * from the strip's position. The drag surface moves its strip before it raises the drag event.
 */
#include "game/screenshots/mobile_screenshot_scroll_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/foundation/time/time_manager.h"
#include "game/screenshots/mobile_screenshot_element.h"
#include "game/screenshots/mobile_screenshot_manager.h"

namespace tipper::MobileScreenshot {

namespace {

// Divides by ten until one digit is left, so 0 gives 1 and 12 gives 2; used as a zero-padding
// width.
int DecimalDigits(int value) {
  int digits = 1;
  for (value = std::abs(value); value >= 10; value /= 10) ++digits;
  return digits;
}

/// Smallest page distance in canvas units: a zero-width slot would make every
/// page the same place and paging loop for ever.
constexpr float kMinPageDistance = 1;

}  // namespace

// The record list, the index caches and the drag flag are left out, as Load, OnFrame and the drag
// handlers fill them while running. The slot list is exposed, so it may arrive filled; SetUp then
// builds no slots of its own.
void MobileScreenshotScrollView::Describe(Type<MobileScreenshotScrollView>& type) {
  type.Field("setTimeScale", &MobileScreenshotScrollView::setTimeScale)
      .Field("manager", &MobileScreenshotScrollView::manager)
      .Field("preLoadCountInSidee", &MobileScreenshotScrollView::preLoadCountInSidee)
      .Field("preLoadDataLimit", &MobileScreenshotScrollView::preLoadDataLimit)
      .Field("loop", &MobileScreenshotScrollView::loop)
      .Field("screenshotElementList", &MobileScreenshotScrollView::screenshotElementList)
      .Field("elementTemplate", &MobileScreenshotScrollView::elementTemplate, Required)
      .Field("elementEmptyColor", &MobileScreenshotScrollView::elementEmptyColor)
      .Field("showPosition", &MobileScreenshotScrollView::showPosition)
      .Field("pagesOffset", &MobileScreenshotScrollView::pagesOffset)
      .Field("pageRoot", &MobileScreenshotScrollView::pageRoot, Required)
      .Field("targetPagePosition", &MobileScreenshotScrollView::targetPagePosition)
      .Field("pageMoveSpeed", &MobileScreenshotScrollView::pageMoveSpeed)
      .Field("pageMoveDuration", &MobileScreenshotScrollView::pageMoveDuration)
      .Field("loopClampCount", &MobileScreenshotScrollView::loopClampCount)
      .Field("loadingFlag", &MobileScreenshotScrollView::loadingFlag)
      .Field("rotationSpeed", &MobileScreenshotScrollView::rotationSpeed)
      .Field("leftButton", &MobileScreenshotScrollView::leftButton)
      .Field("rightButton", &MobileScreenshotScrollView::rightButton)
      .Field("emptyListTip", &MobileScreenshotScrollView::emptyListTip)
      .Field("pageIndexText", &MobileScreenshotScrollView::pageIndexText)
      .Operation("PageStep", &MobileScreenshotScrollView::PageStep)
      .Operation("OnBeginDrag", &MobileScreenshotScrollView::OnBeginDrag)
      .Operation("OnDrag", &MobileScreenshotScrollView::OnDrag)
      .Operation("OnEndDrag", &MobileScreenshotScrollView::OnEndDrag);
}

// C++ keeps the sign of the dividend in a remainder, so negative pages need the added count: with
// 12 pictures, -1 gives 11 and 14 gives 2. An empty list gives 0, which callers must not use as an
// index.
int MobileScreenshotScrollView::RepeatIndex(int index, int count) {
  if (count <= 0) return 0;
  int r = index % count;
  return r < 0 ? r + count : r;
}

float MobileScreenshotScrollView::pageDistance() const {
  float width = elementTemplate ? elementTemplate->Width() : 0;
  return std::max(kMinPageDistance, width + pagesOffset);
}

// The cast cuts towards zero, then the remainder past half a page moves the result one page
// outwards. With a distance of 110, x = -170 gives k = -1, lies beyond -165, becomes -2 and
// returns page 2. The sign turns because the strip moves left to show later pages.
int MobileScreenshotScrollView::CaculatePageIndex(float x) const {
  float d = pageDistance();
  int k = static_cast<int>(x / d);
  float kd = static_cast<float>(k) * d;
  if (x > 0 && x > kd + d / 2) ++k;
  if (x < 0 && x < kd - d / 2) --k;
  return -k;
}

// The strip sits on centre anchors, where the anchored x is the local x; it is
// the one a layout keeps, even before the strip was first laid out.
float MobileScreenshotScrollView::PagePosition() const {
  return pageRoot ? pageRoot->anchoredPosition().x : 0;
}

void MobileScreenshotScrollView::SetPagePosition(float x) {
  if (pageRoot) pageRoot->SetAnchoredPosition({x, pageRoot->anchoredPosition().y});
}

// The field is only a copy of the last answer; a caller that needs the page must ask here, since
// the strip may have moved since.
int MobileScreenshotScrollView::CurrentDataIndex() {
  _currentDataIndex = CaculatePageIndex(PagePosition());
  return _currentDataIndex;
}

// The target is set along with the strip, or OnFrame would glide back to the old one. The index is
// kept unwrapped.
void MobileScreenshotScrollView::SetCurrentDataIndex(int index) {
  SetTargetDataIndex(index);
  SetPagePosition(targetPagePosition);
  _currentDataIndex = index;
}

int MobileScreenshotScrollView::TargetDataIndex() {
  _targetDataIndex = CaculatePageIndex(targetPagePosition);
  return _targetDataIndex;
}

// The speed is fixed from the distance at this moment, so the strip must already stand where the
// glide begins. The floor of 0.001 seconds avoids dividing by zero: a duration of 0 gives a speed
// a thousand times the distance.
void MobileScreenshotScrollView::SetTargetDataIndex(int index) {
  targetPagePosition = -static_cast<float>(index) * pageDistance();
  _targetDataIndex = index;
  pageMoveSpeed = std::abs(targetPagePosition - PagePosition()) / std::max(pageMoveDuration, 1e-3f);
}

MobileScreenshotElement* MobileScreenshotScrollView::Element(int index) const {
  if (screenshotElementList.empty()) return nullptr;
  const Ref<MobileScreenshotElement>& slot =
      screenshotElementList[RepeatIndex(index, static_cast<int>(screenshotElementList.size()))];
  return slot.get();
}

// An empty list yields a fresh empty record, not null, so OnFrame can read its fields without a
// check.
ScreenshotRecord MobileScreenshotScrollView::Data(int index) const {
  if (dataList.empty()) return std::make_shared<ScreenshotData>();
  return dataList[RepeatIndex(index, static_cast<int>(dataList.size()))];
}

// Searches from the end by path, so of two records with the same path the later index is returned.
// A slot without a record gives -1.
int MobileScreenshotScrollView::DataIndex(const MobileScreenshotElement* element) const {
  if (!element || !element->data) return -1;
  for (int i = static_cast<int>(dataList.size()) - 1; i >= 0; --i) {
    if (SameRecord(dataList[i].get(), element->data.get())) return i;
  }
  return -1;
}

float MobileScreenshotScrollView::LimitPosition() const {
  return pageDistance() * static_cast<float>(preLoadCountInSidee);
}

void MobileScreenshotScrollView::SetUp() {
  if (preLoadCountInSidee < 0) {
    Log::Error("{}: {} slots a side is no count; 0 is used", Path(), preLoadCountInSidee);
    preLoadCountInSidee = 0;
  }
  // -1 means no limit. Otherwise the slots are cut to fit the limit first, and only then is an
  // even limit raised to the next odd number, for one centre and equal sides. With 3 a side and a
  // limit of 4, 7 slots are too many, so 1 a side remains and the limit becomes 5. Running this
  // again changes nothing.
  if (preLoadDataLimit != -1) {
    if (preLoadDataLimit < 1) {
      Log::Error("{}: a limit of {} decoded pictures is no limit; 1 is used", Path(),
                 preLoadDataLimit);
      preLoadDataLimit = 1;
    }
    if (2 * preLoadCountInSidee + 1 > preLoadDataLimit) {
      preLoadCountInSidee = (preLoadDataLimit - 1) / 2;
    }
    preLoadDataLimit = preLoadDataLimit / 2 * 2 + 1;
  }
  std::erase_if(screenshotElementList, [](const Ref<MobileScreenshotElement>& e) { return !e; });
  // Slots already there are reused, so a second Load does not build another set.
  if (!screenshotElementList.empty() || !elementTemplate) return;
  SceneObject& source = elementTemplate->object();
  // The template is switched off before it is copied and stays off; only the copies are switched
  // on.
  source.SetActive(false);
  int slots = 2 * preLoadCountInSidee + 1;
  int width = DecimalDigits(slots);
  float d = pageDistance();
  Transform* parent = source.transform().parent();
  for (int q = 0; q < slots; ++q) {
    SceneObject& copy = Instantiate(source, parent ? &parent->object() : nullptr);
    copy.SetName(fmt::format("Element_{:0{}}", q, width));
    copy.SetActive(true);
    copy.transform().SetLocalRotation(source.transform().localRotation());
    copy.transform().SetLocalScale(source.transform().localScale());
    auto* slot = copy.GetComponent<MobileScreenshotElement>();
    if (!slot) continue;
    // All slots start to the right of page 0; OnFrame brings some round to the left. With 3 slots
    // at 0, 110 and 220 and the strip at 0, the last one goes to -110.
    slot->SetPosition(static_cast<float>(q) * d);
    slot->emptyColor = elementEmptyColor;
    slot->scrollView = this;
    slot->Clear();
    screenshotElementList.emplace_back(slot);
  }
}

void MobileScreenshotScrollView::Load(const std::vector<ScreenshotRecord>& list, int showIndex) {
  dataList = list;
  // Null records must go before anything else, since the loops below and OnFrame use each record
  // unchecked.
  std::erase_if(dataList, [](const ScreenshotRecord& r) { return !r; });
  SetUp();
  bool paging = dataList.size() > 1;
  for (Button* button : {leftButton.get(), rightButton.get()}) {
    if (!button) continue;
    button->SetInteractable(paging);
    button->object().SetActive(paging);
  }
  if (emptyListTip) emptyListTip->SetActive(dataList.empty());
  // A negative index leaves the strip where it stands, and the page is then taken from that
  // position.
  if (showIndex >= 0) SetCurrentDataIndex(showIndex);
  for (Ref<MobileScreenshotElement>& slot : screenshotElementList) {
    if (slot) {
      // With its record dropped, a slot no longer answers to an index in DataIndex until OnFrame
      // hands it a new one.
      slot->data = nullptr;
      slot->Clear();
    }
  }
  // Each record is asked to decode here, before the first page shows, so the time this takes grows
  // with the list. A record whose file fails keeps its page.
  for (ScreenshotRecord& record : dataList) record->Load();
  int count = static_cast<int>(dataList.size());
  // Brings a page left over from an earlier, longer run into the list: page 14 of 12 pictures
  // becomes 2.
  int shown = count == 0 ? 0 : std::clamp(RepeatIndex(CurrentDataIndex(), count), 0, count - 1);
  ShowPageElement(shown, true);
}

void MobileScreenshotScrollView::PageStep(int step) { PageStepWithoutTween(step, false); }

// Steps from the target, not from the page under the strip, so quick presses during a glide add
// up.
void MobileScreenshotScrollView::PageStepWithoutTween(int step, bool withoutTween) {
  ShowPageElement(TargetDataIndex() + step, withoutTween);
}

void MobileScreenshotScrollView::ShowPageElement(int t, bool withoutTween) {
  int count = static_cast<int>(dataList.size());
  int lapsClamp = std::max(1, loopClampCount);
  // Keeps page numbers and positions from growing with endless paging. With 12 pictures and a
  // clamp of 5, page 61 becomes page 1 and the strip moves by 60 pages the other way. Whole rounds
  // of the list leave the same picture on page t, and the strip moves along so the glide keeps its
  // length.
  if (count > 1 && std::abs(t) > count * lapsClamp) {
    int s = t >= 0 ? 1 : -1;
    float shift = pageDistance() * static_cast<float>(count * lapsClamp * s);
    targetPagePosition += shift;
    SetPagePosition(PagePosition() + shift);
    t -= count * lapsClamp * s;
  }
  if (!loop && count > 1) {
    if (leftButton) leftButton->SetInteractable(t != 0);
    if (rightButton) rightButton->SetInteractable(t < count - 1);
  }
  SetTargetDataIndex(t);
  if (withoutTween) SetCurrentDataIndex(t);
  // Measured again after a possible jump, which leaves no distance and so a speed of 0.
  pageMoveSpeed = std::abs(targetPagePosition - PagePosition()) / std::max(pageMoveDuration, 1e-3f);
  ShowIndexText(TargetDataIndex());
}

// Both numbers are padded to the width of the count. Page -1 of 12 wraps to index 11 and reads "12
// / 12"; an empty list reads "0 / 0".
std::string MobileScreenshotScrollView::PageIndexText(int pageIndex) const {
  int count = static_cast<int>(dataList.size());
  int digits = DecimalDigits(count);
  int shown = count == 0 ? 0 : RepeatIndex(pageIndex, count) + 1;
  return fmt::format("{:0{}} / {:0{}}", shown, digits, count, digits);
}

void MobileScreenshotScrollView::ShowIndexText(int pageIndex) {
  if (pageIndexText) pageIndexText->SetText(PageIndexText(pageIndex));
}

// Snaps to the nearest page and makes it the target, which ends a running glide before the finger
// takes over.
void MobileScreenshotScrollView::OnBeginDrag() {
  onDraging = true;
  int under = CaculatePageIndex(PagePosition());
  SetCurrentDataIndex(under);
}

void MobileScreenshotScrollView::OnDrag() {}

// The nearest page becomes the target and OnFrame glides to it. With a distance of 110, a strip
// let go at -60 goes on to page 1, one at -50 returns to page 0.
void MobileScreenshotScrollView::OnEndDrag() {
  onDraging = false;
  int under = CaculatePageIndex(PagePosition());
  _currentDataIndex = under;
  SetTargetDataIndex(under);
  ShowIndexText(under);
}

void MobileScreenshotScrollView::OnFrame() {
  if (setTimeScale) TimeManager::SetScale(0);
  // Scaled time would stand at 0 here and the strip would never arrive.
  float dt = Runtime::Get().clock().unscaledDeltaTime();
  if (onDraging) {
    ShowIndexText(CurrentDataIndex());
  } else {
    SetPagePosition(Maths::MoveTowards(PagePosition(), targetPagePosition, pageMoveSpeed * dt));
  }
  float d = pageDistance();
  float n = static_cast<float>(preLoadCountInSidee);
  float lap = d * static_cast<float>(screenshotElementList.size());
  float strip = PagePosition();
  for (Ref<MobileScreenshotElement>& slot : screenshotElementList) {
    if (!slot) continue;
    // A slot moves by whole laps, so slot q of those SetUp lays out stands on page q plus a
    // multiple of the slot count, and Element(t) is the slot on page t. These are loops because
    // ShowPageElement can shift the strip by many laps at once.
    while (slot->Position() + strip < -kRecycleMargin * d - n * d) {
      slot->SetPosition(slot->Position() + lap);
    }
    while (slot->Position() + strip > n * d + kRecycleMargin * d) {
      slot->SetPosition(slot->Position() - lap);
    }
  }
  int t = CurrentDataIndex();
  if (loadingFlag) {
    MobileScreenshotElement* shown = Element(t);
    ScreenshotRecord record = Data(t);
    // Looks at the slot before this frame's loads below. An empty list has nothing to wait for, so
    // the flag is hidden by scaling it to 0.
    bool waiting = !dataList.empty() &&
                   (!shown || !shown->image || !shown->image->texture() || !record->sprite);
    if (waiting) {
      loadingFlag->SetLocalScale(Vec3(1));
      loadingFlag->Rotate({0, 0, rotationSpeed * dt});
    } else {
      loadingFlag->SetLocalScale(Vec3(0));
    }
  }
  // The shown page is loaded first, then its neighbours outwards. The same page number goes to
  // both lookups, each wrapping by its own count: with 3 slots and 12 pictures, page 13 is slot 1
  // and record 1.
  if (MobileScreenshotElement* slot = Element(t)) slot->Load(Data(t));
  for (int i = 1; i <= preLoadCountInSidee; ++i) {
    if (MobileScreenshotElement* slot = Element(t + i)) slot->Load(Data(t + i));
    if (MobileScreenshotElement* slot = Element(t - i)) slot->Load(Data(t - i));
  }
  ReleaseFarPictures(t);
}

// Past the early return the limit exceeds the slot count, so the pages kept reach beyond those
// OnFrame has just loaded.
void MobileScreenshotScrollView::ReleaseFarPictures(int shownPage) {
  int count = static_cast<int>(dataList.size());
  int slots = 2 * preLoadCountInSidee + 1;
  if (preLoadDataLimit == -1 || slots >= preLoadDataLimit || preLoadDataLimit >= count) return;
  int centre = RepeatIndex(shownPage, count);
  int keep = (preLoadDataLimit - 1) / 2;
  for (int i = 0; i < count; ++i) {
    int apart = std::abs(i - centre);
    // Distance goes the short way round: of 12 pictures, 0 and 11 are 1 apart, not 11.
    apart = std::min(apart, count - apart);
    if (apart > keep) dataList[i]->Dispose();
  }
}

void MobileScreenshotDragSurface::Describe(Type<MobileScreenshotDragSurface>& type) {
  type.Field("moveTarget", &MobileScreenshotDragSurface::moveTarget)
      .Field("onBeginDragEvent", &MobileScreenshotDragSurface::onBeginDragEvent)
      .Field("onDragEvent", &MobileScreenshotDragSurface::onDragEvent)
      .Field("onEndDragEvent", &MobileScreenshotDragSurface::onEndDragEvent);
}

void MobileScreenshotDragSurface::OnBeginDrag(PointerEventData&) { onBeginDragEvent.Raise(); }

void MobileScreenshotDragSurface::OnDrag(PointerEventData& event) {
  if (moveTarget) {
    Transform* parent = moveTarget->parent();
    float perUnit = parent ? parent->lossyScale().x : 1;
    Vec2 p = moveTarget->anchoredPosition();
    // Turns the pointer's movement into the parent's units: 30 under a scale of 1.5 moves the
    // strip by 20. A scale of 0 or less leaves it in place, but the event is still raised.
    if (perUnit > 0) p.x += event.delta.x / perUnit;
    moveTarget->SetAnchoredPosition(p);
  }
  onDragEvent.Raise();
}

void MobileScreenshotDragSurface::OnEndDrag(PointerEventData&) { onEndDragEvent.Raise(); }

void MobileScreenshotScrollView::OnReset() { object().SetName(GetShortTypeName(type().name())); }

}  // namespace tipper::MobileScreenshot
