#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/promotion/widgets/promot_item.h"
#include "game/promotion/widgets/promot_moregames.h"

namespace tipper {

class PromotSystemManagers;

/// The widgets the manager shows by code and whether the banner is wanted,
/// with the objects that forbid it for now.
class PromotShowState {
 public:
  explicit PromotShowState(PromotSystemManagers& manager) : manager_(manager) {}

  void ShowBannerAd(const PromotBannerShowOptions* options);
  void HideBannerAd();
  void DestroyBannerAd();
  void LockBanner(SceneObject& item);
  void UnLockBanner(SceneObject& item);
  /// Drops lockers that were destroyed; whether one remains.
  bool CheckIsLockBanner();
  bool IsInShowingBanner();
  void ShowInterstitialAds();
  void ShowFullScreenInterstitialAds();
  /// The publisher's store page, or the more-games window.
  bool OpenPromotMoreGames(bool isPublisher);
  /// Destroys every widget made here and forgets the banner's wish and lockers.
  void Reset();

  static bool CompareShowOptions(const PromotBannerShowOptions& a,
                                 const PromotBannerShowOptions& b) {
    return a.Position == b.Position && a.Size == b.Size;
  }

  bool isBannerWantShowNow = false;
  PromotBannerShowOptions preBannerShowOptions;
  Ref<PromotBanner> currentPromotBannerItem;
  Ref<PromotInterstital> currentPromotInterstital;
  Ref<PromotFullScreenInterstital> currentPromotFullScreenInterstital;
  Ref<PromotMoregames> currentPromotMoregames;
  std::vector<Ref<SceneObject>> lockBannerItems;

 private:
  PromotSystemManagers& manager_;
};

}  // namespace tipper
