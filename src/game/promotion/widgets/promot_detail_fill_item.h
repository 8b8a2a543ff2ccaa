#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/promotion/cache/media_loader.h"
#include "game/promotion/protocol/promot_messages.h"

namespace tipper {

class PromotInScreenChecker;
class Text;
class UiImage;

/// The marks a card shows on one platform.
struct PromotPlatformTypeFlags {
  static void Describe(Struct<PromotPlatformTypeFlags>& s);
  PromotPlatformType platformType = PromotPlatformType::Unknown;
  std::vector<Ref<SceneObject>> platformFlags;
  bool operator==(const PromotPlatformTypeFlags&) const = default;
};

/// A picture slot of a card: the game's first media of `resourceType`.
struct ImageInfo {
  static void Describe(Struct<ImageInfo>& s);
  PromotResourceType resourceType = PromotResourceType::Icon;
  Ref<UiImage> image;
  LoaderPtr infoLoader;
  bool operator==(const ImageInfo& other) const;
};

/// A video slot: announces the cached file's path (empty while there is none)
/// each time it changes.
struct VideoInfo {
  static void Describe(Struct<VideoInfo>& s);
  PromotResourceType resourceType = PromotResourceType::ShortVideo;
  std::string preVideo;
  std::string nowVideo;
  Event<std::string> stateChangeEvent;
  bool hasInited = false;
  LoaderPtr infoLoader;
  /// Settings only: the event's wired calls are compared as its listeners' targets.
  bool operator==(const VideoInfo& other) const { return resourceType == other.resourceType; }
};

/// One promoted game on screen: texts, rating, the download button that fits
/// a free or a paid game, platform marks, pictures and a video. Reports its
/// display once it has really been seen, and its clicks.
class PromotDetailFillItem : public Component {
 public:
  static void Describe(Type<PromotDetailFillItem>& type);

  void FillInfo(const GamePtr& info);
  void ReFillInfo() { FillInfo(gameInfo); }
  void ClearInfo();
  void SendDisplayedPromotEvent() { SendDisplayedPromotEvent(false); }
  void SendDisplayedPromotEvent(bool checkSendCondition);
  void SendClickPromotEvent();
  void OpenPromotItem();
  void InvokeClickEvent() { onClickEvent.Raise(this); }
  void CheckInfos();
  /// The card's display and click record: the game and the media it shows.
  PromotEventBodyPromotIDs EventIds() const;

  static void SetActive(SceneObject* object, bool flag);
  static void SetActive(const std::vector<Ref<SceneObject>>& list, bool flag);
  static void FillInfo(Text* text, const std::string& info);
  /// Each image slot takes its downloaded picture, each video slot announces
  /// its file; failed downloads are asked again after their delay.
  static void CheckDetailInfos(std::vector<ImageInfo>& imageInfos,
                               std::vector<VideoInfo>& videoInfos);

  bool isOfferWallRewardItem = false;
  Ref<PromotInScreenChecker> inScreenChecker;
  Event<PromotDetailFillItem*> onClickEvent;
  std::vector<PromotPlatformTypeFlags> platformFlags;
  std::vector<Ref<SceneObject>> randomShowItems;
  std::vector<ImageInfo> imageInfos;
  std::vector<VideoInfo> videoInfos;
  Ref<UiImage> rating_value;
  Ref<Text> gameName;
  Ref<Text> rating_ValueText;
  Ref<Text> rating_Count;
  Ref<Text> install;
  Ref<Text> price;
  Ref<Text> offerWallReward;
  Ref<Text> offerWallDescription;
  std::vector<Ref<SceneObject>> payforDownLoadButtons;
  std::vector<Ref<SceneObject>> freeFlags;
  std::vector<Ref<SceneObject>> freeDownLoadButtons;
  std::vector<std::string> resource_ids;
  GamePtr gameInfo;

 private:
  void OnFrame() override;
  void UpdateResourceIds();
  void CheckWaitForSendDisplayAction();
  void SetDownLoadButtons(bool isFree);
  SceneObject* GetRandomButton(const std::vector<Ref<SceneObject>>& buttons);
  void SetRandomShowItems();

  std::function<void()> waitForSendDisplayAction;
};

}  // namespace tipper
