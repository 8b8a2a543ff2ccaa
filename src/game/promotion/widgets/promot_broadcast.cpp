/*
 * Shows one server broadcast at a time and governs when the banner may be seen and closed. Each
 * frame CheckControlConfig first decides from a shared record whether the banner is open; an open
 * banner then asks the manager for a broadcast when one is due, and CheckInfos passes loaded
 * pictures and videos to the slots. Banners with the same requireTypes share the record, so
 * closing one closes them all, each hiding itself on its own next frame.
 */
#include "game/promotion/widgets/promot_broadcast.h"

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "platform/device.h"

namespace tipper {
namespace {

/// A waiting banner asks the manager on every this many frames.
constexpr long long kWaitCheckFrames = 30;

/// Never removed, so a banner may keep a pointer to its record.
AppStatic<std::vector<std::unique_ptr<BroadcastControlConfig>>> controlConfigs;

}  // namespace

float BroadcastControlConfig::nowTime() {
  _nowTime = static_cast<float>(Time::time());
  return _nowTime;
}

void BroadcastControlConfig::ChangeToState(bool showFlag) {
  inShowState = showFlag;
  inCloseState = !showFlag;
  if (showFlag) {
    // lastShowTime starts at -1, so only the first opening of a record counts as the first. It
    // must be tested before the next line overwrites it.
    isFirstTimeShow = lastShowTime < 0;
    lastShowTime = nowTime();
    hasShowCloseButton = false;
  } else {
    lastCloseTime = nowTime();
  }
}

void PromotBroadcast::Describe(Type<PromotBroadcast>& type) {
  type.Field("closeWaitForShowDuration", &PromotBroadcast::closeWaitForShowDuration)
      .Field("firstCloseButtonDelay", &PromotBroadcast::firstCloseButtonDelay)
      .Field("normalCloseButtonDelay", &PromotBroadcast::normalCloseButtonDelay)
      .Field("closeButton", &PromotBroadcast::closeButton)
      .Field("closeDelayRoot", &PromotBroadcast::closeDelayRoot)
      .Field("m_txtCloseDelayLeft", &PromotBroadcast::m_txtCloseDelayLeft)
      .Field("requireTypes", &PromotBroadcast::requireTypes)
      .Field("itemRoot", &PromotBroadcast::itemRoot)
      .Field("textInfoRoot", &PromotBroadcast::textInfoRoot)
      .Field("showStateItems", &PromotBroadcast::showStateItems)
      .Field("hideStateItems", &PromotBroadcast::hideStateItems)
      .Field("updateTimeInterval", &PromotBroadcast::updateTimeInterval)
      .Field("m_textInfo", &PromotBroadcast::m_textInfo)
      .Field("imageInfos", &PromotBroadcast::imageInfos)
      .Field("videoInfos", &PromotBroadcast::videoInfos)
      .Operation("OnClickBroadcast", &PromotBroadcast::OnClickBroadcast)
      .Operation("OnCloseClick", &PromotBroadcast::OnCloseClick);
}

BroadcastControlConfig& PromotBroadcast::GetConfig(
    BroadcastControlConfig*& result, const std::vector<PromotBroadcastType>& requireTypes) {
  if (result && result->isInited) return *result;
  result = nullptr;
  // The lists are compared as vectors, so order counts: the same kinds in another order get a
  // record of their own.
  for (const auto& config : *controlConfigs) {
    if (config->CheckIfMatchType(requireTypes)) return *(result = config.get());
  }
  controlConfigs->push_back(std::make_unique<BroadcastControlConfig>());
  result = controlConfigs->back().get();
  result->requireTypes = requireTypes;
  result->ChangeToState(true);
  return *result;
}

bool PromotBroadcast::CheckControlConfig() {
  BroadcastControlConfig& config = GetConfig(config_, requireTypes);
  // The first countdown starts only once a broadcast is shown.
  if (config.isFirstTimeShow && !broadcastInfo) config.lastShowTime = config.nowTime();
  if (config.inShowState) {
    if (!config.hasShowCloseButton) {
      const float delay = config.isFirstTimeShow ? firstCloseButtonDelay : normalCloseButtonDelay;
      // With a delay of 100 and a show at 20, left is 70 at 50, and the close button comes once
      // the time passes 120. The text drops the fraction, so 0.9 and -0.3 both read 0.
      const float left = delay + config.lastShowTime - config.nowTime();
      if (left < 0) config.hasShowCloseButton = true;
      PromotDetailFillItem::FillInfo(m_txtCloseDelayLeft.get(),
                                     std::to_string(static_cast<int>(left)));
    }
    PromotDetailFillItem::SetActive(closeButton ? &closeButton->object() : nullptr,
                                    config.hasShowCloseButton);
    PromotDetailFillItem::SetActive(closeDelayRoot.get(), !config.hasShowCloseButton);
  } else if (config.nowTime() > config.lastCloseTime + closeWaitForShowDuration) {
    // lastShowTime is set by now, so this opening uses normalCloseButtonDelay. Asking for a
    // broadcast at once brings the items back without waiting for the update timer.
    config.ChangeToState(true);
    CheckInfoState();
  }
  // Repeated each frame while closed, since the close may have come from another banner that
  // shares the record.
  if (!config.inShowState) ToggleShowState(false);
  return config.inShowState;
}

void PromotBroadcast::OnStart() {
  if (closeButton) closeButton->onClick.AddListener(*this, [this] { OnCloseClick(); });
  allowShowNow = CheckControlConfig();
  // Hidden until CheckInfoState finds a broadcast, even when the record is open.
  ToggleShowState(false);
}

void PromotBroadcast::OnFrame() {
  allowShowNow = CheckControlConfig();
  if (!allowShowNow) return;
  // updateTimeLeft starts at 0, so with a positive interval the first open frame asks. After that
  // a waiting banner asks every 30 frames and one with a broadcast every updateTimeInterval; an
  // interval of zero or less stops the rotation and leaves only the waiting check.
  if (waitToShow && Time::frameCount() % kWaitCheckFrames == 0) {
    CheckInfoState();
  } else if (updateTimeLeft <= 0 && updateTimeInterval > 0) {
    CheckInfoState();
  } else if (updateTimeInterval > 0) {
    updateTimeLeft -= Time::unscaledDeltaTime();
  }
  CheckInfos();
}

void PromotBroadcast::CheckInfoState() {
  const std::shared_ptr<PromotResponseBroadcastInfo> previous = broadcastInfo;
  broadcastInfo =
      PromotSystemManagers::Instance().lists().GetPromotBroadcastInfo(previous, requireTypes);
  if (broadcastInfo) {
    // Compared by pointer: getting the same object back means nothing new to show, so no second
    // display is reported.
    if (broadcastInfo != previous || ignoreCheckSameInfo) {
      DisplayInfo(broadcastInfo);
      ignoreCheckSameInfo = false;
    }
    waitToShow = false;
  } else {
    waitToShow = true;
  }
  updateTimeLeft = updateTimeInterval;
  ToggleShowState(broadcastInfo != nullptr);
}

void PromotBroadcast::DisplayInfo(const std::shared_ptr<PromotResponseBroadcastInfo>& info) {
  if (!info) return;
  PromotDetailFillItem::FillInfo(m_textInfo.get(), info->content);
  PromotDetailFillItem::SetActive(textInfoRoot.get(), !info->content.empty());
  PromotMediaLoader& media = PromotSystemManagers::Instance().media();
  const auto image = info->imageResourceInfo();
  const auto video = info->videoResourceInfo();
  for (ImageInfo& slot : imageInfos) {
    slot.infoLoader = image ? media.GetResourceLoader(true, image) : nullptr;
    // A broadcast without a picture shows none, not the last one's.
    if (!slot.infoLoader && slot.image) slot.image->SetEnabled(false);
  }
  for (VideoInfo& slot : videoInfos)
    slot.infoLoader = video ? media.GetResourceLoader(true, video) : nullptr;
  CheckInfos();
  // Each call reports one display, so the caller must filter out repeats, as CheckInfoState does.
  PromotSystemManagers::Instance().statistics().SendBroadcastDisplayEvent(*info);
}

void PromotBroadcast::CheckInfos() {
  if (broadcastInfo) PromotDetailFillItem::CheckDetailInfos(imageInfos, videoInfos);
}

void PromotBroadcast::ToggleShowState(bool flag) {
  PromotDetailFillItem::SetActive(itemRoot.get(), flag);
  PromotDetailFillItem::SetActive(showStateItems, flag);
  PromotDetailFillItem::SetActive(hideStateItems, !flag);
}

void PromotBroadcast::OnClickBroadcast() {
  // A broadcast without a link ignores the tap and reports no click.
  if (!broadcastInfo || broadcastInfo->link.empty()) return;
  // The opener takes web, mail and store links only; other server text opens nothing.
  Device::OpenUrl(broadcastInfo->link);
  PromotSystemManagers::Instance().attribution().SendBroadcastClickEvent(*broadcastInfo);
}

void PromotBroadcast::OnCloseClick() {
  GetConfig(config_, requireTypes).ChangeToState(false);
  // Without this, the same broadcast coming back after the wait would count as already displayed
  // and not be reported again.
  ignoreCheckSameInfo = true;
}

}  // namespace tipper
