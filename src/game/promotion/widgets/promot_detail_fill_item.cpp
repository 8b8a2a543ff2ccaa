/*
 * Fills a promotion card from one game record and queues its display and click events. FillInfo
 * gives each picture and video slot a loader, collects the resource ids to report, and sets the
 * texts, buttons and flags. Loaders may finish later, so OnFrame runs CheckInfos to move finished
 * pictures and video paths into the slots. A display is queued only after SendDisplayedPromotEvent
 * has set a pending action and the screen checker reports the card as displayed; a click is passed
 * on at once.
 */
#include "game/promotion/widgets/promot_detail_fill_item.h"

#include <exception>

#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/store/promot_platform.h"
#include "game/promotion/widgets/promot_in_screen_checker.h"

namespace tipper {
namespace {

/// A rating is out of five stars.
constexpr float kMaxRating = 5;
/// Random choices draw from a hundred times the count, then fold.
constexpr int kPickSpread = 100;

// The remainder keeps the index in range whether or not Range includes its upper bound: with 3
// items, a draw of 200 gives 2 and 300 gives 0. The count must not be zero, so callers check for
// an empty list first.
int RandomIndex(size_t count) {
  const int n = static_cast<int>(count);
  return Runtime::Get().random().Range(0, n * kPickSpread) % n;
}

LoaderPtr LoaderOf(const GamePtr& game, PromotResourceType type) {
  std::shared_ptr<PromotResponseResourceInfo> resource = game->GetResource(type, false);
  return resource ? PromotSystemManagers::Instance().media().GetResourceLoader(true, resource)
                  : nullptr;
}

}  // namespace

void PromotPlatformTypeFlags::Describe(Struct<PromotPlatformTypeFlags>& s) {
  s.Field("platformType", &PromotPlatformTypeFlags::platformType)
      .Field("platformFlags", &PromotPlatformTypeFlags::platformFlags);
}

void ImageInfo::Describe(Struct<ImageInfo>& s) {
  s.Field("resourceType", &ImageInfo::resourceType).Field("image", &ImageInfo::image);
}

bool ImageInfo::operator==(const ImageInfo& other) const {
  return resourceType == other.resourceType && image == other.image;
}

void VideoInfo::Describe(Struct<VideoInfo>& s) {
  s.Field("resourceType", &VideoInfo::resourceType)
      .Field("stateChangeEvent", &VideoInfo::stateChangeEvent);
}

// The cast picks the SendDisplayedPromotEvent overload that takes no argument; the name alone
// would be ambiguous.
void PromotDetailFillItem::Describe(Type<PromotDetailFillItem>& type) {
  type.Field("isOfferWallRewardItem", &PromotDetailFillItem::isOfferWallRewardItem)
      .Field("inScreenChecker", &PromotDetailFillItem::inScreenChecker)
      .Field("onClickEvent", &PromotDetailFillItem::onClickEvent)
      .Field("platformFlags", &PromotDetailFillItem::platformFlags)
      .Field("randomShowItems", &PromotDetailFillItem::randomShowItems)
      .Field("imageInfos", &PromotDetailFillItem::imageInfos)
      .Field("videoInfos", &PromotDetailFillItem::videoInfos)
      .Field("rating_value", &PromotDetailFillItem::rating_value)
      .Field("gameName", &PromotDetailFillItem::gameName)
      .Field("rating_ValueText", &PromotDetailFillItem::rating_ValueText)
      .Field("rating_Count", &PromotDetailFillItem::rating_Count)
      .Field("install", &PromotDetailFillItem::install)
      .Field("price", &PromotDetailFillItem::price)
      .Field("offerWallReward", &PromotDetailFillItem::offerWallReward)
      .Field("offerWallDescription", &PromotDetailFillItem::offerWallDescription)
      .Field("payforDownLoadButtons", &PromotDetailFillItem::payforDownLoadButtons)
      .Field("freeFlags", &PromotDetailFillItem::freeFlags)
      .Field("freeDownLoadButtons", &PromotDetailFillItem::freeDownLoadButtons)
      .Operation("ReFillInfo", &PromotDetailFillItem::ReFillInfo)
      .Operation("SendDisplayedPromotEvent", static_cast<void (PromotDetailFillItem::*)()>(
                                                 &PromotDetailFillItem::SendDisplayedPromotEvent))
      .Operation("SendClickPromotEvent", &PromotDetailFillItem::SendClickPromotEvent)
      .Operation("OpenPromotItem", &PromotDetailFillItem::OpenPromotItem)
      .Operation("InvokeClickEvent", &PromotDetailFillItem::InvokeClickEvent);
}

void PromotDetailFillItem::SetActive(SceneObject* object, bool flag) {
  // Acts only on a change, so it can be called each frame; a null object is ignored.
  if (object && object->activeSelf() != flag) object->SetActive(flag);
}

void PromotDetailFillItem::SetActive(const std::vector<Ref<SceneObject>>& list, bool flag) {
  for (const Ref<SceneObject>& object : list) SetActive(object.get(), flag);
}

void PromotDetailFillItem::FillInfo(Text* text, const std::string& info) {
  if (text && text->text() != info) text->SetText(info);
}

void PromotDetailFillItem::FillInfo(const GamePtr& info) {
  gameInfo = info;
  // An id or a name alone is enough to go on. A game with neither is logged, and the slots and
  // texts keep what they had.
  if (!info || (info->game_id.empty() && info->name.empty())) {
    PromotDebug::LogError("Null Game Info");
    return;
  }
  for (ImageInfo& slot : imageInfos) slot.infoLoader = LoaderOf(info, slot.resourceType);
  for (VideoInfo& slot : videoInfos) slot.infoLoader = LoaderOf(info, slot.resourceType);
  // Reads the loaders, so it must follow the two loops above.
  UpdateResourceIds();
  CheckInfos();
  // The fill is a share of the full bar: a rating of 4.5 gives 0.9.
  if (rating_value) rating_value->SetFillAmount(info->rating_value / kMaxRating);
  FillInfo(rating_ValueText.get(), info->GetRatingValueShowString());
  FillInfo(gameName.get(), info->name);
  FillInfo(rating_Count.get(), info->GetRatingCountShowString());
  FillInfo(install.get(), info->GetInstallCountShowString());
  FillInfo(price.get(), info->price);
  FillInfo(offerWallReward.get(), info->gtoken);
  FillInfo(offerWallDescription.get(), info->gtoken_desc);
  SetDownLoadButtons(info->IsFreeDownload());
  const PromotPlatformType platform = PromotSystemManagers::Instance().platform();
  for (const PromotPlatformTypeFlags& flags : platformFlags)
    SetActive(flags.platformFlags, flags.platformType == platform);
  SetRandomShowItems();
}

void PromotDetailFillItem::ClearInfo() {
  gameInfo = nullptr;
  for (ImageInfo& slot : imageInfos) slot.infoLoader = nullptr;
  for (VideoInfo& slot : videoInfos) slot.infoLoader = nullptr;
  // With the loaders gone, video listeners that had a file now get an empty path; image slots are
  // skipped and keep their last texture.
  CheckInfos();
}

void PromotDetailFillItem::UpdateResourceIds() {
  resource_ids.clear();
  bool hasVideoInfo = false;
  auto add = [&](const LoaderPtr& loader) {
    if (!loader || !loader->resourceInfo) return;
    const PromotResponseResourceInfo& resource = *loader->resourceInfo;
    const bool video = resource.resource_type == PromotResourceType::ShortVideo;
    // A card that shows a video reports, besides it, only its icons.
    if (hasVideoInfo && !video && resource.resource_type != PromotResourceType::Icon) return;
    if (video) hasVideoInfo = true;
    resource_ids.push_back(resource.resource_id);
  };
  // Videos come first because the filter for pictures depends on hasVideoInfo. With a ShortVideo,
  // an Icon and one other picture, only the first two ids are kept.
  for (const VideoInfo& slot : videoInfos) add(slot.infoLoader);
  for (const ImageInfo& slot : imageInfos) add(slot.infoLoader);
}

void PromotDetailFillItem::CheckInfos() { CheckDetailInfos(imageInfos, videoInfos); }

void PromotDetailFillItem::CheckDetailInfos(std::vector<ImageInfo>& imageInfos,
                                            std::vector<VideoInfo>& videoInfos) {
  PromotMediaLoader& media = PromotSystemManagers::Instance().media();
  for (ImageInfo& slot : imageInfos) {
    // A slot without a loader is left alone. A caller that wants the old picture gone disables the
    // image itself, as PromotBroadcast::DisplayInfo does.
    if (!slot.image || !slot.infoLoader) continue;
    if (slot.infoLoader->state == PromotResourceInfoLoaderState::Failed) {
      // Asked again on each pass while the state is Failed; the slot keeps what it shows
      // meanwhile.
      media.StartReLoadFailResourceDatas(slot.infoLoader);
      continue;
    }
    std::shared_ptr<Texture> picture = slot.infoLoader->Picture();
    // No picture yet: the slot's frame shows instead of a blank square.
    if (slot.image->enabled() != (picture != nullptr)) slot.image->SetEnabled(picture != nullptr);
    if (slot.image->texture() != picture) slot.image->SetTexture(std::move(picture));
  }
  for (VideoInfo& slot : videoInfos) {
    const LoaderPtr& loader = slot.infoLoader;
    if (loader && loader->state == PromotResourceInfoLoaderState::Failed)
      media.StartReLoadFailResourceDatas(loader);
    // Only a finished load gives a path, so listeners receive an empty string while loading or
    // after a failure.
    slot.nowVideo = loader && loader->state == PromotResourceInfoLoaderState::Success
                        ? loader->GetFilePath()
                        : std::string();
    // hasInited lets the first pass raise the event even when both paths are equal, so a listener
    // first hears of an empty slot and later of its file.
    if (slot.nowVideo == slot.preVideo && slot.hasInited) continue;
    // Stored before the event is raised, so a listener that throws is not called again each frame
    // for the same path. The catch lets the remaining slots go on.
    slot.preVideo = slot.nowVideo;
    slot.hasInited = true;
    try {
      slot.stateChangeEvent.Raise(slot.nowVideo);
    } catch (const std::exception& e) {
      PromotDebug::LogError("Invoke VideoStateChageEvent :" + slot.nowVideo +
                            " -> exception :" + e.what());
    }
  }
}

PromotEventBodyPromotIDs PromotDetailFillItem::EventIds() const {
  return {gameInfo ? gameInfo->game_id : std::string(), resource_ids};
}

void PromotDetailFillItem::SendDisplayedPromotEvent(bool checkSendCondition) {
  PromotInScreenChecker::ResetCheckInScreen(inScreenChecker.get());
  // A second call before the action has run replaces it, so one display is queued. Game and ids
  // are read when it runs: a card refilled meanwhile reports the new game, and a cleared one
  // nothing.
  waitForSendDisplayAction = [this, checkSendCondition] {
    if (!gameInfo) return;
    PromotSystemManagers::Instance().statistics().AddDisplayedEvent(EventIds(), checkSendCondition);
  };
}

void PromotDetailFillItem::CheckWaitForSendDisplayAction() {
  if (!waitForSendDisplayAction ||
      !PromotInScreenChecker::HasDisplayedInScreen(inScreenChecker.get()))
    return;
  // Emptied before the call, so the action runs once and one set during the call is not lost.
  std::function<void()> action = std::exchange(waitForSendDisplayAction, nullptr);
  action();
}

void PromotDetailFillItem::SendClickPromotEvent() {
  if (!gameInfo) return;
  PromotSystemManagers::Instance().statistics().AddClickEvent(EventIds(), gameInfo.get(),
                                                              isOfferWallRewardItem);
}

void PromotDetailFillItem::OpenPromotItem() {
  // Only opens the page; the click is reported by SendClickPromotEvent, which has to be called
  // separately.
  if (gameInfo) PromotPlatform::OpenMarketPage(gameInfo->url);
}

void PromotDetailFillItem::SetDownLoadButtons(bool isFree) {
  // All pay buttons go off first, so a paid game shows at most one, whichever was up for the game
  // before.
  SetActive(payforDownLoadButtons, false);
  if (!isFree) {
    SetActive(freeFlags, false);
    SetActive(freeDownLoadButtons, false);
  } else {
    SetActive(freeFlags, true);
  }
  SetActive(GetRandomButton(isFree ? freeDownLoadButtons : payforDownLoadButtons), true);
}

SceneObject* PromotDetailFillItem::GetRandomButton(const std::vector<Ref<SceneObject>>& buttons) {
  // Keeps RandomIndex from a zero count; SetActive ignores the null.
  if (buttons.empty()) return nullptr;
  return buttons[RandomIndex(buttons.size())].get();
}

void PromotDetailFillItem::SetRandomShowItems() {
  if (randomShowItems.empty()) return;
  const int shown = RandomIndex(randomShowItems.size());
  for (size_t i = 0; i < randomShowItems.size(); ++i)
    SetActive(randomShowItems[i].get(), static_cast<int>(i) == shown);
}

void PromotDetailFillItem::OnFrame() {
  CheckInfos();
  CheckWaitForSendDisplayAction();
}

}  // namespace tipper
