#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "game/promotion/manager/promot_banner_type.h"
#include "game/promotion/manager/promot_ready_lists.h"
#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/widgets/promot_detail_fill_item.h"

namespace tipper {

class CanvasScaler;

/// Promotion windows made by code come from the template of their type's
/// name in this folder.
inline constexpr std::string_view kPromotTemplateFolder = "promotion/";

/// A self-refreshing slot that shows one promoted game at a time on its
/// cards and moves on to another ready game every `updateTimeInterval`.
class PromotItem : public Component {
 public:
  static void Describe(Type<PromotItem>& type);

  virtual bool IsPromotInfoReady() { return false; }
  virtual GamePtr GetPromotInfo(const PromotResponseGameInfoAndResource* /*cullItem*/) {
    return nullptr;
  }

  void CheckInfoState();
  void DisplayInfo(const GamePtr& info);
  static void DisplayInfo(PromotDetailFillItem* item, const GamePtr& info);
  void SetOfferWallRewardItemFlag();

  /// The component made from its template when `item` is empty; its object
  /// shown when `autoShow`. Made windows live across scene loads.
  template <class T>
  static T* CheckAndCreate(Ref<T>& item, bool autoShow, std::string_view typeName);
  template <class T>
  static T* Display(Ref<T>& item, std::string_view typeName);
  template <class T>
  static void Hide(T* item);
  template <class T>
  static void Destroy(Ref<T>& item);

  bool ignoreCheckSameInfo = true;
  bool isOfferWallRewardItem = false;
  bool waitToShow = true;
  Ref<SceneObject> itemRoot;
  float updateTimeInterval = 20;  ///< real seconds; 0 or less: no timed re-checks
  float updateTimeLeft = 0;       ///< real seconds
  Ref<PromotDetailFillItem> detailItem;
  std::vector<Ref<PromotDetailFillItem>> additionDetailItems;

 protected:
  void OnDisable() override { ignoreCheckSameInfo = true; }
  void OnStart() override { SetOfferWallRewardItemFlag(); }
  void OnFrame() override;
};

enum class PromotBannerPosition : int { Top = 0, Botton = 1 };
inline constexpr EnumName<PromotBannerPosition> kPromotBannerPositionNames[] = {
    {"Top", PromotBannerPosition::Top},
    {"Botton", PromotBannerPosition::Botton},
};
constexpr std::span<const EnumName<PromotBannerPosition>> EnumNames(PromotBannerPosition) {
  return kPromotBannerPositionNames;
}

struct PromotBannerShowOptions {
  PromotBannerShowOptions() = default;
  PromotBannerShowOptions(PromotBannerPosition targetPosition, PromotBannerType targetSize)
      : Position(targetPosition), Size(targetSize) {}
  PromotBannerPosition Position = PromotBannerPosition::Top;
  PromotBannerType Size = PromotBannerType::Banner;
};

/// The promotion banner: a strip centred at the top or the bottom, sized by
/// a preset per screen orientation.
class PromotBanner : public PromotItem {
 public:
  static void Describe(Type<PromotBanner>& type);
  static constexpr std::string_view kTypeName = "PromotBanner";

  struct PromotBannerSizePreset {
    static void Describe(Struct<PromotBannerSizePreset>& s);
    static const PromotBannerSizePreset* GetSizePreset(
        const std::vector<PromotBannerSizePreset>& list, PromotBannerType type);
    /// (lengthRation x whole canvas width, heightPreset)
    Vec2 GetBannerSize(float canvasWidth) const;

    PromotBannerType type = PromotBannerType::Banner;
    float lengthRation = 0.6f;  ///< of the UI reference width
    float heightPreset = 100;   ///< UI reference units
    bool operator==(const PromotBannerSizePreset&) const = default;
  };

  bool IsPromotInfoReady() override;
  GamePtr GetPromotInfo(const PromotResponseGameInfoAndResource* cullItem) override;

  static PromotBanner* Load(Ref<PromotBanner>& item, PromotBannerType type,
                            PromotBannerPosition position);
  void SetToTargetLayout(PromotBannerType type, PromotBannerPosition position);
  void FreshLayout();

  PromotBannerType nowType = PromotBannerType::Banner;
  PromotBannerPosition nowPosition = PromotBannerPosition::Top;
  std::vector<PromotBannerSizePreset> bannerSizeLandscapePreset;
  std::vector<PromotBannerSizePreset> bannerSizePortraitPreset;

 private:
  Ref<CanvasScaler> _canvasScaler;
};

/// The interstitial slot.
class PromotInterstital : public PromotItem {
 public:
  static void Describe(Type<PromotInterstital>& type);
  static constexpr std::string_view kTypeName = "PromotInterstital";
  bool IsPromotInfoReady() override;
  GamePtr GetPromotInfo(const PromotResponseGameInfoAndResource* cullItem) override;
  /// The close button's call.
  void Close() { Hide(this); }
};

/// The full-screen interstitial slot.
class PromotFullScreenInterstital : public PromotItem {
 public:
  static void Describe(Type<PromotFullScreenInterstital>& type);
  static constexpr std::string_view kTypeName = "PromotFullScreenInterstital";
  bool IsPromotInfoReady() override;
  GamePtr GetPromotInfo(const PromotResponseGameInfoAndResource* cullItem) override;
  void Close() { Hide(this); }
};

/// A placed slot for the games whose video is downloaded.
class PromotVideo : public PromotItem {
 public:
  static void Describe(Type<PromotVideo>& type);
  bool IsPromotInfoReady() override;
  GamePtr GetPromotInfo(const PromotResponseGameInfoAndResource* cullItem) override;
};

/// A placed slot whose games have all of `resourceTypes` downloaded.
class PromotItem_UnSpecialItem : public PromotItem {
 public:
  static void Describe(Type<PromotItem_UnSpecialItem>& type);
  bool IsPromotInfoReady() override;
  GamePtr GetPromotInfo(const PromotResponseGameInfoAndResource* cullItem) override;

  std::vector<PromotResourceType> resourceTypes;
  PromotResourceReadyInfo* targetGroup = nullptr;
};

template <class T>
T* PromotItem::CheckAndCreate(Ref<T>& item, bool autoShow, std::string_view typeName) {
  if (!item) {
    Templates& templates = Engine::Get().templates();
    const std::string path = std::string(kPromotTemplateFolder) + std::string(typeName);
    SceneObject* made = templates.Exists(path) ? templates.Instantiate(path) : nullptr;
    T* found = made ? made->GetComponent<T>() : nullptr;
    if (found) {
      made->SetName(std::string(typeName));
      KeepAcrossLoads(*made);
      item = found;
    } else {
      if (made) tipper::Destroy(*made);
      PromotDebug::LogError(
          fmt::format("Can't find target item:({0}). ({1})", typeName,
                      made ? "the template lacks the component" : "no such template"));
    }
  }
  if (autoShow && item && !item->object().activeSelf()) item->object().SetActive(true);
  return item.get();
}

template <class T>
T* PromotItem::Display(Ref<T>& item, std::string_view typeName) {
  T* shown = CheckAndCreate(item, true, typeName);
  if (shown) shown->CheckInfoState();
  return shown;
}

template <class T>
void PromotItem::Hide(T* item) {
  if (item && item->object().activeSelf()) item->object().SetActive(false);
}

template <class T>
void PromotItem::Destroy(Ref<T>& item) {
  if (item) tipper::Destroy(item->object());
  item = nullptr;
}

}  // namespace tipper
