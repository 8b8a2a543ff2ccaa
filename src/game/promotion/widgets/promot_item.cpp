/*
 * Keeps promotion slots filled with a ready game and lays out the banner. OnFrame decides when to
 * look again, CheckInfoState asks the slot's two virtual calls whether a game is ready and which
 * one, and DisplayInfo passes the answer to the main card and the additional ones. The slot types
 * differ mainly in which manager list those two calls read. The game held by the main card is the
 * record of what is shown, so each new choice is compared with it.
 */
#include "game/promotion/widgets/promot_item.h"

#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/scene/screen.h"
#include "game/promotion/manager/promot_system_managers.h"

namespace tipper {
namespace {

/// A waiting item asks the manager on every this many frames.
constexpr long long kWaitCheckFrames = 30;

// For the log only; a value other than Top reads as the second name.
const char* PositionName(PromotBannerPosition position) {
  return position == PromotBannerPosition::Top ? "Top" : "Botton";
}

const char* TypeName(PromotBannerType type) {
  return type == PromotBannerType::Banner ? "Banner" : "SmartBanner";
}

}  // namespace

void PromotItem::Describe(Type<PromotItem>& type) {
  type.Field("isOfferWallRewardItem", &PromotItem::isOfferWallRewardItem)
      .Field("itemRoot", &PromotItem::itemRoot)
      .Field("updateTimeInterval", &PromotItem::updateTimeInterval)
      .Field("detailItem", &PromotItem::detailItem, Required)
      .Field("additionDetailItems", &PromotItem::additionDetailItems)
      .Operation("CheckInfoState", &PromotItem::CheckInfoState);
}

// A waiting slot checks on frames divisible by 30, and also whenever its timer runs out. The timer
// starts at 0, so a slot with a positive interval checks on its first frame; after that an
// interval of 20 means one check about every 20 real seconds. With an interval of 0 or less, a
// slot that has found a game is not checked again from here.
void PromotItem::OnFrame() {
  if (waitToShow && Time::frameCount() % kWaitCheckFrames == 0) {
    CheckInfoState();
  } else if (updateTimeLeft <= 0 && updateTimeInterval > 0) {
    CheckInfoState();
  } else if (updateTimeInterval > 0) {
    updateTimeLeft -= Time::unscaledDeltaTime();
  }
}

void PromotItem::CheckInfoState() {
  const bool ready = IsPromotInfoReady();
  if (ready) {
    // Taken before the cards are refilled: it is both the game handed over as cullItem and the one
    // the answer is compared with.
    const PromotResponseGameInfoAndResource* shown =
        detailItem ? detailItem->gameInfo.get() : nullptr;
    GamePtr info = GetPromotInfo(shown);
    // Getting the same game back leaves the cards alone, so its display is not reported again. The
    // flag is set at the start and on disabling, which makes the first check after a reopening
    // refill the cards even with an unchanged game.
    if (info.get() != shown || ignoreCheckSameInfo) {
      DisplayInfo(info);
      ignoreCheckSameInfo = false;
    }
    waitToShow = false;
  } else {
    // Puts OnFrame on the short frame-based check until a game is ready, and empties the cards
    // meanwhile.
    waitToShow = true;
    DisplayInfo(nullptr);
  }
  // Restarted on both paths, so a check made by hand also postpones the next timed one by a full
  // interval.
  updateTimeLeft = updateTimeInterval;
  PromotDetailFillItem::SetActive(itemRoot.get(), ready);
}

void PromotItem::DisplayInfo(const GamePtr& info) {
  DisplayInfo(detailItem.get(), info);
  for (const Ref<PromotDetailFillItem>& card : additionDetailItems) DisplayInfo(card.get(), info);
}

void PromotItem::DisplayInfo(PromotDetailFillItem* item, const GamePtr& info) {
  if (!item) return;
  if (!info) {
    item->ClearInfo();
    return;
  }
  // The card must hold the game before the display is reported, since the report is about what the
  // card shows.
  item->FillInfo(info);
  item->SendDisplayedPromotEvent(true);
}

void PromotItem::SetOfferWallRewardItemFlag() {
  if (detailItem) detailItem->isOfferWallRewardItem = isOfferWallRewardItem;
  for (const Ref<PromotDetailFillItem>& card : additionDetailItems) {
    if (card) card->isOfferWallRewardItem = isOfferWallRewardItem;
  }
}

// ---- banner ----

void PromotBanner::PromotBannerSizePreset::Describe(Struct<PromotBannerSizePreset>& s) {
  s.Field("type", &PromotBannerSizePreset::type)
      .Field("lengthRation", &PromotBannerSizePreset::lengthRation)
      .Field("heightPreset", &PromotBannerSizePreset::heightPreset);
}

// The first preset of the type wins if there are duplicates. The result points into the given list
// and is valid only while that list is unchanged; null means no preset fits.
const PromotBanner::PromotBannerSizePreset* PromotBanner::PromotBannerSizePreset::GetSizePreset(
    const std::vector<PromotBannerSizePreset>& list, PromotBannerType type) {
  for (const PromotBannerSizePreset& preset : list) {
    if (preset.type == type) return &preset;
  }
  return nullptr;
}

Vec2 PromotBanner::PromotBannerSizePreset::GetBannerSize(float canvasWidth) const {
  // The width is cut to a whole number before scaling: 1920.7 with a ratio of 0.6 gives 1920 x 0.6
  // = 1152. The height does not depend on the canvas.
  return {lengthRation * std::floor(canvasWidth), heightPreset};
}

void PromotBanner::Describe(Type<PromotBanner>& type) {
  type.Base<PromotItem>()
      .Field("nowType", &PromotBanner::nowType)
      .Field("nowPosition", &PromotBanner::nowPosition)
      .Field("bannerSizeLandscapePreset", &PromotBanner::bannerSizeLandscapePreset)
      .Field("bannerSizePortraitPreset", &PromotBanner::bannerSizePortraitPreset)
      .Operation("FreshLayout", &PromotBanner::FreshLayout);
}

// CheckInfoState calls this first and goes on to GetPromotInfo only when it returns true.
bool PromotBanner::IsPromotInfoReady() {
  return PromotSystemManagers::Instance().IsPromotBannerReady();
}

GamePtr PromotBanner::GetPromotInfo(const PromotResponseGameInfoAndResource* cullItem) {
  return PromotSystemManagers::Instance().GetPromotBannerInfo(true, cullItem);
}

PromotBanner* PromotBanner::Load(Ref<PromotBanner>& item, PromotBannerType type,
                                 PromotBannerPosition position) {
  // Display has already run CheckInfoState when the layout is applied. It returns null when the
  // banner could not be made, and Load passes that on.
  PromotBanner* banner = Display(item, kTypeName);
  if (banner) banner->SetToTargetLayout(type, position);
  return banner;
}

void PromotBanner::SetToTargetLayout(PromotBannerType type, PromotBannerPosition position) {
  nowType = type;
  nowPosition = position;
  FreshLayout();
}

void PromotBanner::FreshLayout() {
  // A square screen counts as landscape.
  const bool landscape = Screen::width() >= Screen::height();
  const PromotBannerSizePreset* preset = PromotBannerSizePreset::GetSizePreset(
      landscape ? bannerSizeLandscapePreset : bannerSizePortraitPreset, nowType);
  PromotDebug::Log(
      fmt::format("Type {0}, Position {1}", TypeName(nowType), PositionName(nowPosition)));
  // Without a preset the card keeps the size and place it had.
  if (!preset) {
    PromotDebug::Log(std::string("Not Such Type Banner:") + TypeName(nowType));
    return;
  }
  if (!_canvasScaler) _canvasScaler = object().GetComponentInParent<CanvasScaler>();
  if (!_canvasScaler || !detailItem) {
    PromotDebug::LogError("PromotBanner needs a canvas scaler above it and a card");
    return;
  }
  // The size comes from the scaler's reference width, so it is in UI units and not in screen
  // pixels.
  const Vec2 size = preset->GetBannerSize(_canvasScaler->referenceResolution.x);
  auto* rect = dynamic_cast<RectTransform*>(&detailItem->object().transform());
  if (!rect) return;
  // The offset at the end is half the height, which lines up with the edge only if the pivot is
  // the centre.
  rect->SetPivot({0.5f, 0.5f});
  PromotDebug::Log(fmt::format("{} -> banner size :({}, {})", object().name(), size.x, size.y));
  rect->SetSizeWithCurrentAnchors(0, size.x);
  rect->SetSizeWithCurrentAnchors(1, size.y);
  const bool top = nowPosition == PromotBannerPosition::Top;
  // Both anchors share one point, the middle of the top or bottom edge, so the banner does not
  // stretch with its parent.
  const Vec2 anchor{0.5f, top ? 1.0f : 0.0f};
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  // Moves the centre inwards by half the height: a banner 100 high at the top gets y = -50, so its
  // upper edge meets the parent's.
  rect->SetAnchoredPosition({0, top ? -size.y / 2 : size.y / 2});
}

// ---- the other slots ----

void PromotInterstital::Describe(Type<PromotInterstital>& type) {
  // Close hides the window without destroying it, so the caller's reference can be displayed
  // again.
  type.Base<PromotItem>().Operation("Close", &PromotInterstital::Close);
}

bool PromotInterstital::IsPromotInfoReady() {
  return PromotSystemManagers::Instance().IsPromotInterstitialReady();
}

GamePtr PromotInterstital::GetPromotInfo(const PromotResponseGameInfoAndResource* cullItem) {
  return PromotSystemManagers::Instance().GetPromotInterstitialInfo(true, cullItem);
}

void PromotFullScreenInterstital::Describe(Type<PromotFullScreenInterstital>& type) {
  type.Base<PromotItem>().Operation("Close", &PromotFullScreenInterstital::Close);
}

bool PromotFullScreenInterstital::IsPromotInfoReady() {
  return PromotSystemManagers::Instance().IsPromotFullScreenInterstitialReady();
}

GamePtr PromotFullScreenInterstital::GetPromotInfo(
    const PromotResponseGameInfoAndResource* cullItem) {
  return PromotSystemManagers::Instance().GetPromotFullScreenInterstitialInfo(true, cullItem);
}

void PromotVideo::Describe(Type<PromotVideo>& type) { type.Base<PromotItem>(); }

bool PromotVideo::IsPromotInfoReady() {
  return PromotSystemManagers::Instance().IsPromotVideoReady();
}

GamePtr PromotVideo::GetPromotInfo(const PromotResponseGameInfoAndResource* cullItem) {
  return PromotSystemManagers::Instance().GetPromotVideoInfo(true, cullItem);
}

void PromotItem_UnSpecialItem::Describe(Type<PromotItem_UnSpecialItem>& type) {
  type.Base<PromotItem>().Field("resourceTypes", &PromotItem_UnSpecialItem::resourceTypes);
}

bool PromotItem_UnSpecialItem::IsPromotInfoReady() {
  return PromotSystemManagers::Instance().IsPromotResourceReady(targetGroup, resourceTypes);
}

GamePtr PromotItem_UnSpecialItem::GetPromotInfo(const PromotResponseGameInfoAndResource* cullItem) {
  // With no types listed there is nothing to choose by, so the manager is not asked and the cards
  // get no game.
  if (resourceTypes.empty()) return nullptr;
  return PromotSystemManagers::Instance().GetPromotResourceInfo(targetGroup, true, resourceTypes,
                                                                cullItem);
}

}  // namespace tipper
