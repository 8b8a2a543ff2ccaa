#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tipper {

class Text;

/// The makers' panel of the promotion test scene: starts the client and
/// shows or hides each of its windows, with a line of the client's state.
class PromotSystemDemo : public Component {
 public:
  static void Describe(Type<PromotSystemDemo>& type);

  void Init();
  void ShowBannerAd();
  void ShowBottomBannerAd();
  void HideBannerAd();
  void ShowInterstitialAds();
  void ShowFullScreenInterstitialAds();
  void OpenPromotMoreGames();
  /// The offer wall's reward, added to the player's coins.
  void AddCoins(int value);

  std::string country = "US";
  std::string language = "en";
  Ref<Text> status;
  float statusInterval = 0.5f;  ///< real seconds between status refreshes

 private:
  void OnStart() override;
  void OnFrame() override;

  float statusLeft_ = 0;
};

}  // namespace tipper
