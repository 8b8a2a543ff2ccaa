/*
 * Runs the daily bonus row: moves it on when a new day comes, shows which cells are taken and pays
 * the normal and advert rewards. The cell number, the taken flags and the day of the last payment
 * live in the preferences, so they outlast a session. A claim goes from a button through
 * DailyBonusControl to today's cell, which plays its text and calls back; that callback pays,
 * writes the flags and redraws the row. The day check must precede the drawing, because it clears
 * the flags the drawing reads. Two further components fill in the reward table and slide the row
 * to today's cell.
 */
#include "game/progression/screens/daily_bonus.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/type.h"
#include "engine/tween/tweens.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/services/coin_rewards.h"
#include "game/services/sdk_manager.h"
#include "game/services/watch_ad_buttons.h"
#include "platform/date_time.h"
#include "platform/preferences.h"

namespace tipper {

namespace {

constexpr EnumName<loopType> kLoopTypeNames[] = {
    {"continueLastDay", loopType::continueLastDay},
    {"restart", loopType::restart},
};
constexpr const char* kRedPointNote = "FreshRedPointSymbol";
constexpr const char* kCheckStateNote = "FreshCheckState";
constexpr int kDateYearFactor = 1000;

int Today() { return LocalNow().dayOfYear(); }
int TodayDate() {
  const DateTime now = LocalNow();
  // The day of the year stays below 1000, so year and day never mix: day 60 of 2024 gives 2024060.
  return now.year * kDateYearFactor + now.dayOfYear();
}

void SetScale(SceneObject* object, float scale) {
  if (object) object->transform().SetLocalScale(Vec3(scale, scale, scale));
}

void SetActive(SceneObject* object, bool flag) {
  if (object && object->activeSelf() != flag) object->SetActive(flag);
}

}  // namespace

std::span<const EnumName<loopType>> EnumNames(loopType) { return kLoopTypeNames; }

AppStatic<Event<>> DailyBonusControl::onGetReward;

// ---- OneDayItem ----

template <class T>
void OneDayItem::DescribeBase(Type<T>& type) {
  // Registers the two inherited events on the type of the subclass, so that CoinItem can add its
  // own fields to the same description.
  type.Field("todayReward", &T::todayReward).Field("watchADsReward", &T::watchADsReward);
}

void OneDayItem::Describe(Type<OneDayItem>& type) { DescribeBase(type); }

// The plain cell has no text to wait for, so the payment runs before this returns.
void OneDayItem::GetNomalReward(std::function<void()> callback) {
  if (callback) callback();
}

void OneDayItem::GetADsReward(std::function<void()> callback) {
  if (callback) callback();
}

void OneDayItem::InvokeRewardEvent(bool nomalReward, bool watchAdsReward) {
  if (nomalReward) todayReward.Raise();
  if (watchAdsReward) watchADsReward.Raise();
}

// ---- CoinItem ----

void CoinItem::Describe(Type<CoinItem>& type) {
  DescribeBase(type);
  type.Field("nomalRewardShow", &CoinItem::nomalRewardShow)
      .Field("ADRewardShow", &CoinItem::ADRewardShow)
      .Field("hasGotRewardShow", &CoinItem::hasGotRewardShow)
      .Field("sound", &CoinItem::sound)
      .Field("nomalReward", &CoinItem::nomalReward)
      .Field("ADReward", &CoinItem::ADReward)
      .Field("icon", &CoinItem::icon)
      .Field("dayText", &CoinItem::dayText)
      .Operation("PlaySound", &CoinItem::PlaySound);
}

void CoinItem::OnCreate() { Int(); }

// Leaves the cell in its normal look. A text without a GetRewardAnim leaves its reference null,
// and PayAfter then pays without a wait.
void CoinItem::Int() {
  if (nomalReward) nomalRewardAnim = nomalReward->GetComponent<GetRewardAnim>();
  if (ADReward) ADsRewardAnim = ADReward->GetComponent<GetRewardAnim>();
  SetActive(hasGotRewardShow.get(), false);
  SetActive(ADRewardShow.get(), false);
}

// Queues the payment first and starts the text second, so a cell disabled during the flight still
// finds the payment in `pending_`.
void CoinItem::PayAfter(GetRewardAnim* anim, std::function<void()> callback) {
  pending_.push_back(std::move(callback));
  if (!anim) {
    Settle();
    return;
  }
  anim->PlayAnim();
  // Unscaled time lets the payment arrive even while game time stands still. Settle pays
  // everything queued, so if both rewards are in flight the earlier timer pays both and the later
  // one finds an empty list.
  Tweens::DelayedCall(*this, anim->animTime, [this] { Settle(); }).SetUnscaled();
}

void CoinItem::Settle() {
  // Taken out first: a payment runs once even when it disables this cell.
  std::vector<std::function<void()>> due;
  due.swap(pending_);
  for (auto& pay : due) pay();
}

void CoinItem::OnDisable() { Settle(); }
void CoinItem::OnDestroy() { Settle(); }
void CoinItem::OnAppPause(bool paused) {
  if (paused) Settle();
}
void CoinItem::OnAppQuit() { Settle(); }

void CoinItem::GetNomalReward(std::function<void()> callback) {
  SetTodayChoosed();
  SetGetNomalReward(false);
  PayAfter(nomalRewardAnim.get(), std::move(callback));
}

void CoinItem::GetADsReward(std::function<void()> callback) {
  PayAfter(ADsRewardAnim.get(), std::move(callback));
}

// The argument is ignored; the cell shows its normal reward whichever value is passed.
void CoinItem::SetGetNomalReward(bool) {
  SetActive(nomalRewardShow.get(), true);
  SetActive(ADRewardShow.get(), false);
  SetActive(hasGotRewardShow.get(), false);
  if (dayText) SetActive(&dayText->object(), true);
}

// The three looks exclude each other, so each of these setters switches all three objects. This is
// the one look that also hides the day caption.
void CoinItem::SetWatchAds() {
  SetActive(nomalRewardShow.get(), false);
  SetActive(ADRewardShow.get(), true);
  SetActive(hasGotRewardShow.get(), false);
  if (dayText) SetActive(&dayText->object(), false);
}

void CoinItem::SetToHasGet() {
  SetActive(nomalRewardShow.get(), false);
  SetActive(ADRewardShow.get(), false);
  SetActive(hasGotRewardShow.get(), true);
  if (dayText) SetActive(&dayText->object(), true);
}

void CoinItem::SetTodayChoosed() {
  if (dayText) dayText->SetText(kTodayText);
}

// Reached from the claim's callback, so the sound comes with the payment and not with the start of
// the flight.
void CoinItem::InvokeRewardEvent(bool nomal, bool watchAds) {
  OneDayItem::InvokeRewardEvent(nomal, watchAds);
  PlaySound();
}

void CoinItem::PlaySound() {
  if (!sound.empty() && Audio::Exists()) Audio::Get().PlaySound(sound);
}

// ---- DailyBonusControl ----

void DailyBonusControl::Describe(Type<DailyBonusControl>& type) {
  type.Field("dayLoop", &DailyBonusControl::dayLoop)
      .Field("dayList", &DailyBonusControl::dayList)
      .Field("watchAdToGetMoreReward", &DailyBonusControl::watchAdToGetMoreReward)
      .Field("getRewardButton", &DailyBonusControl::getRewardButton)
      .Field("NowDay", &DailyBonusControl::NowDay)
      .Field("DayNumber", &DailyBonusControl::DayNumber)
      .Field("HasGotReward", &DailyBonusControl::HasGotReward)
      .Field("HasGotADsReward", &DailyBonusControl::HasGotADsReward)
      .Operation("CheckIsNewDay", &DailyBonusControl::CheckIsNewDay)
      .Operation("FreshDayState", &DailyBonusControl::FreshDayState)
      .Operation("OnClickGetRewards", &DailyBonusControl::OnClickGetRewards)
      .Operation("OnClickGetRewards_Delay", &DailyBonusControl::OnClickGetRewards_Delay)
      .Operation("FinishWatchAd", &DailyBonusControl::FinishWatchAd);
}

Event<>& DailyBonusControl::OnGetReward() { return onGetReward.get(); }

// The static pair reads fixed keys and needs no control in the scene. It agrees with the member
// pair below as long as the key fields keep their default names.
bool DailyBonusControl::HasGotNomalReward() { return Prefs().GetInt("HasGotReward", 0) != 0; }
bool DailyBonusControl::HasGotAdsReward() { return Prefs().GetInt("HasGotADsReward", 0) != 0; }
bool DailyBonusControl::HasGot_NomalReward() const { return Prefs().GetInt(HasGotReward, 0) != 0; }
bool DailyBonusControl::HasGot_ADsReward() const { return Prefs().GetInt(HasGotADsReward, 0) != 0; }

// Asking also records the answer: the first call of a day returns true and further calls that day
// return false, so a second caller cannot use it for the same question.
bool DailyBonusControl::TodayIsFirstEnterGame() {
  const int today = Today();
  if (Prefs().GetInt(kFirstEnterKey, 0) == today) return false;
  Prefs().SetInt(kFirstEnterKey, today);
  return true;
}

void DailyBonusControl::OnStart() {
  CheckIsNewDay();
  if (watchAdToGetMoreReward) {
    watchAdToGetMoreReward->finishWatchAdAction = [this] { FinishWatchAd(); };
    watchAdToGetMoreReward->availableActionButton = [this](RewardWatchAdButtonItem& button) {
      OnClickWatchVideo(button);
    };
  }
  if (getRewardButton) getRewardButton->onClick.AddListener(*this, [this] { OnClickGetRewards(); });
  FreshDayState();
}

// Moves the row to its next cell, or back to the first after a missed day. NowDay is written only
// when a reward is paid, so it holds the day of the last claim, not of the last visit.
void DailyBonusControl::CheckIsNewDay() {
  const int today = Today();
  const int last = Prefs().GetInt(NowDay, 0);
  if (last == today) return;
  // The row moves on once a day, however often the panel opens.
  const int date = TodayDate();
  // NowDay stays old until something is claimed, so without this second key each opening before
  // the claim would step the row again.
  if (Prefs().GetInt(kDayStepKey, 0) == date) return;
  Prefs().SetInt(kDayStepKey, date);
  Prefs().SetInt(HasGotReward, 0);
  Prefs().SetInt(HasGotADsReward, 0);
  const int cells = static_cast<int>(dayList.size());
  int d = Prefs().GetInt(DayNumber, -1);
  // The last cell has been used. With 7 cells and a stored 6, restart makes d -1 and the row
  // begins at 0, while continueLastDay makes d 5 and the step below lands on 6 again. The lower
  // bound of -1 serves rows of one cell or none.
  if (d + 1 >= cells) {
    if (dayLoop == loopType::restart) {
      d = -1;
    } else {
      d = std::max(cells - 2, -1);
    }
    Prefs().SetInt(DayNumber, d);
  }
  // Only a claim on the day before continues the row. With cell 2 claimed on day 40, day 41 gives
  // cell 3; if nothing is claimed until day 42, the difference is 2 and the row starts at cell 0.
  d = (d < 0 || today - last != 1) ? 0 : d + 1;
  Prefs().SetInt(DayNumber, d);
}

int DailyBonusControl::TodayIndex() const {
  const int cells = static_cast<int>(dayList.size());
  // Must come before the clamp, whose upper bound would otherwise be -1, below its lower bound;
  // std::clamp is undefined for that.
  if (cells == 0) return -1;
  // The stored number may exceed a row that has become shorter: a stored 9 with 7 cells gives 6.
  return std::clamp(Prefs().GetInt(DayNumber, 0), 0, cells - 1);
}

// Hides a button by scaling it to zero, which leaves its object active.
void DailyBonusControl::ShowButtons(bool advert, bool claim) {
  if (watchAdToGetMoreReward) SetScale(&watchAdToGetMoreReward->object(), advert ? 1.0f : 0.0f);
  if (getRewardButton) SetScale(&getRewardButton->object(), claim ? 1.0f : 0.0f);
}

// Draws the whole row from the stored flags and changes none of them, so it can be called again at
// any time. Cells after today's are left as they are.
void DailyBonusControl::FreshDayState() {
  const int i = TodayIndex();
  if (i < 0) {
    ShowButtons(false, false);
    return;
  }
  auto cell = [this](int k) { return dayList[static_cast<size_t>(k)].get(); };
  if (!HasGot_NomalReward()) {
    for (int k = 0; k < i; ++k) {
      if (cell(k)) cell(k)->SetToHasGet();
    }
    if (cell(i)) cell(i)->SetTodayChoosed();
    ShowButtons(true, true);
    return;
  }
  if (cell(i)) cell(i)->SetGetNomalReward(false);
  const bool both = HasGot_ADsReward();
  // With today at index 2, cells 0 and 1 are shown as taken while the advert reward is open, and
  // cells 0 to 2 once both are claimed.
  for (int k = 0; k < (both ? i + 1 : i); ++k) {
    if (cell(k)) cell(k)->SetToHasGet();
  }
  if (cell(i)) {
    cell(i)->SetTodayChoosed();
    if (!both) cell(i)->SetWatchAds();
  }
  ShowButtons(!both, false);
}

void DailyBonusControl::OnClickGetRewards() {
  if (HasGot_NomalReward()) return;
  GetRewards(true, false);
  if (getRewardButton) getRewardButton->SetInteractable(false);
}

// The flag is tested now and again by GetRewards when the delay ends, so a claim made in between
// is not paid twice.
void DailyBonusControl::OnClickGetRewards_Delay(float delayTime) {
  if (HasGot_NomalReward()) return;
  Tweens::DelayedCall(*this, delayTime, [this] { GetRewards(true, false); });
}

// Only asks for the advert. The reward is claimed in FinishWatchAd, which OnStart hooks to the
// button.
void DailyBonusControl::OnClickWatchVideo(RewardWatchAdButtonItem& button) {
  if (HasGot_ADsReward()) return;
  if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(button);
}

void DailyBonusControl::FinishWatchAd() {
  GetRewards(false, true);
  if (watchAdToGetMoreReward) {
    if (auto* button = watchAdToGetMoreReward->GetComponent<Button>())
      button->SetInteractable(false);
  }
}

// Claims exactly one of the two rewards; a call with both or neither does nothing, because one
// flag and one cell event are chosen from `nomalReward` alone.
void DailyBonusControl::GetRewards(bool nomalReward, bool watchAdsReward) {
  const int i = TodayIndex();
  if (i < 0 || nomalReward == watchAdsReward) return;
  // Marked taken in the frame that pays, so that a game killed while the
  // cell's text flies keeps neither and the player claims again; a second
  // press inside the flight finds the claim under way.
  const std::string& flag = nomalReward ? HasGotReward : HasGotADsReward;
  bool& flying = nomalReward ? normalFlying_ : advertFlying_;
  if (Prefs().GetInt(flag, 0) != 0 || flying) return;
  // Must be set before the cell is called: a cell without an animation runs `done` at once, and
  // setting this afterwards would leave it true and block later claims.
  flying = true;
  OneDayItem* cell = dayList[static_cast<size_t>(i)].get();
  Ref<OneDayItem> held = cell;
  Ref<DailyBonusControl> self = this;
  const std::string nowDay = NowDay;
  // The key names are captured as copies, since the control may be gone when the text lands. The
  // payment and its flags are then still completed, and only the refresh of the row is skipped.
  auto done = [self, held, nomalReward, flag, nowDay] {
    if (held) held->InvokeRewardEvent(nomalReward, !nomalReward);
    Prefs().SetInt(flag, 1);
    Prefs().SetInt(nowDay, Today());
    if (!self) return;
    (nomalReward ? self->normalFlying_ : self->advertFlying_) = false;
    self->Claimed();
  };
  if (cell) {
    if (nomalReward) {
      cell->GetNomalReward(done);
    } else {
      cell->GetADsReward(done);
    }
  } else {
    // An empty slot in the row has no event to raise, but the day still counts as claimed.
    done();
  }
  // Sent when the claim starts, even if the payment is still waiting; Claimed sends the same note
  // once it is paid.
  NotificationCenter::DefaultCenter().PostNotification(nullptr, kRedPointNote);
}

// Runs after the flags are written, because FreshDayState reads them. OnGetReward is raised last,
// so its listeners find the row already redrawn.
void DailyBonusControl::Claimed() {
  NotificationCenter::DefaultCenter().PostNotification(nullptr, kRedPointNote);
  FreshDayState();
  NotificationCenter::DefaultCenter().PostNotification(nullptr, kCheckStateNote);
  OnGetReward().Raise();
}

// ---- DayBonusData ----

void DayData::Describe(Struct<DayData>& type) {
  type.Field("dayname", &DayData::dayname)
      .Field("moneyicon", &DayData::moneyicon)
      .Field("money", &DayData::money)
      .Field("aDMoney", &DayData::aDMoney);
}

void DayBonusData::Describe(Type<DayBonusData>& type) {
  type.Field("dailyBonusControl", &DayBonusData::dailyBonusControl)
      .Field("datDatas", &DayBonusData::datDatas)
      .Operation("FreshData", &DayBonusData::FreshData);
}

void DayBonusData::OnStart() {
  // The labels are written from the same table the cells' events pay from.
  FreshData();
}

void DayBonusData::FreshData() {
  if (!dailyBonusControl) dailyBonusControl = FindObjectOfType<DailyBonusControl>();
  if (!dailyBonusControl) return;
  const auto& cells = dailyBonusControl->dayList;
  // Stops at the shorter of the two lists, so surplus cells keep their texts and surplus table
  // rows are ignored.
  for (size_t i = 0; i < cells.size() && i < datDatas.size(); ++i) {
    auto* cell = cells[i] ? dynamic_cast<CoinItem*>(cells[i].get()) : nullptr;
    if (!cell) continue;
    const DayData& day = datDatas[i];
    // A row without an icon name keeps the cell's present picture.
    if (cell->icon && !day.moneyicon.empty()) {
      cell->icon->SetSprite(day.moneyicon);
      cell->icon->SetNativeSize();
    }
    if (cell->nomalReward) cell->nomalReward->SetText("+" + std::to_string(day.money));
    if (cell->ADReward) cell->ADReward->SetText("+" + std::to_string(day.aDMoney));
    if (cell->dayText) cell->dayText->SetText(day.dayname);
  }
  // Today's cell keeps its own caption over the table's day name.
  dailyBonusControl->FreshDayState();
}

// ---- DayLayoutMove ----

void DayLayoutMove::Describe(Type<DayLayoutMove>& type) {
  type.Field("LayoutRoot", &DayLayoutMove::LayoutRoot)
      .Field("dailyBonusControl", &DayLayoutMove::dailyBonusControl)
      .Field("horizontalLayoutGroup", &DayLayoutMove::horizontalLayoutGroup)
      .Field("offset_XX", &DayLayoutMove::offset_XX)
      .Field("showNumber", &DayLayoutMove::showNumber)
      .Field("AlwaysUpdatePosition", &DayLayoutMove::AlwaysUpdatePosition)
      .Operation("FreshPosition", &DayLayoutMove::FreshPosition);
}

void DayLayoutMove::OnStart() {
  if (!dailyBonusControl) dailyBonusControl = GetComponent<DailyBonusControl>();
  if (!horizontalLayoutGroup)
    horizontalLayoutGroup = GetComponentInChildren<HorizontalLayoutGroup>();
  Tweens::DelayedCall(*this, kFreshDelay, [this] { FreshPosition(); });
  // Kept as the fixed starting point for AlwaysUpdatePosition, which would drift if it measured
  // from the already moved root.
  if (LayoutRoot) LayoutRootX = LayoutRoot->anchoredPosition().x;
}

int DayLayoutMove::Daynumber() const {
  const std::string key = dailyBonusControl ? dailyBonusControl->DayNumber : "DayNumber";
  // With 5 cells in view the result is at least 2, so days 0 to 2 all line up on cell 2 and the
  // row does not move until day 3.
  return std::max(std::max(Prefs().GetInt(key, 0), 0), showNumber / 2);
}

bool DayLayoutMove::doFresh() const {
  return dailyBonusControl && showNumber < static_cast<int>(dailyBonusControl->dayList.size());
}

float DayLayoutMove::LeftPadding() const {
  return horizontalLayoutGroup ? static_cast<float>(horizontalLayoutGroup->padding.left) : 0.0f;
}

float DayLayoutMove::CellX() const {
  if (!dailyBonusControl || dailyBonusControl->dayList.empty()) return 0;
  const int last = static_cast<int>(dailyBonusControl->dayList.size()) - 1;
  // The lower bound in Daynumber knows nothing of the row's length, so the index is capped at the
  // last cell here.
  const OneDayItem* cell =
      dailyBonusControl->dayList[static_cast<size_t>(std::min(Daynumber(), last))].get();
  const RectTransform* rect = cell ? cell->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->anchoredPosition().x : 0.0f;
}

void DayLayoutMove::FreshPosition() {
  if (!doFresh()) {
    // Every cell fits: nothing to scroll.
    if (auto* scroll = GetComponentInChildren<ScrollRect>()) scroll->SetEnabled(false);
    return;
  }
  if (!LayoutRoot) return;
  // With the root at 0, no offset, a cell at 450 and a left padding of 50, the target is -400.
  target_ = offset_XX + LayoutRoot->anchoredPosition().x - (CellX() - LeftPadding());
  moveTime_ = 0;
  moving_ = true;
}

void DayLayoutMove::OnFrame() {
  if (!LayoutRoot) return;
  if (moving_) {
    moveTime_ += Time::deltaTime();
    Vec2 at = LayoutRoot->anchoredPosition();
    // Each frame covers a growing share of what is left: towards -400, 0.1 s gives -40 and 0.2 s
    // then gives -112. Past kMoveSeconds the target is set exactly, so no remainder is left over.
    at.x =
        moveTime_ > kMoveSeconds ? target_ : at.x + (target_ - at.x) * (moveTime_ / kMoveSeconds);
    moving_ = moveTime_ <= kMoveSeconds;
    LayoutRoot->SetAnchoredPosition(at);
  }
  // Comes after the slide and sets an absolute position, so while this is on it overrides the
  // slide in the same frame.
  if (AlwaysUpdatePosition) {
    Vec2 at = LayoutRoot->anchoredPosition();
    at.x = LayoutRootX - (CellX() - LeftPadding()) + offset_XX;
    LayoutRoot->SetAnchoredPosition(at);
  }
}

// ---- DailyPanelW ----

void DailyPanelW::Describe(Type<DailyPanelW>& type) { type.Base<Velmora::Widget::Widget>(); }

}  // namespace tipper
