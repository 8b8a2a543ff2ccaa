/*
 * Pairs the services' component types with text names in the registry the caller passes in. The
 * work is one straight run of Register calls, with no branch and no state kept here. Each name
 * repeats its class name letter for letter, odd spellings and lower case included, so a class
 * renamed in C++ leaves its text name as it was until the string is changed too.
 */
#include "game/services/services_types.h"

#include "engine/core/type.h"
#include "game/services/advert_card.h"
#include "game/services/analytics_event.h"
#include "game/services/app_infos.h"
#include "game/services/app_links.h"
#include "game/services/banner_ads.h"
#include "game/services/coin_rewards.h"
#include "game/services/house_adverts.h"
#include "game/services/more_games.h"
#include "game/services/network_ads_managers.h"
#include "game/services/open_template.h"
#include "game/services/rateme.h"
#include "game/services/sdk_manager.h"
#include "game/services/watch_ad_buttons.h"
#include "game/services/watch_ad_to_unlock_item.h"
#include "game/services/watch_ads_to_skip_level.h"

namespace tipper {

// Empty because the base has no fields or operations to offer. Subclasses such as WatchAdGetReward
// still name it through Base and list OnRewardAdCompleted among their own operations.
void SDKComponent::Describe(Type<SDKComponent>&) {}

void RegisterServicesTypes(TypeRegistry& types) {
  // The base goes in ahead of the types whose Describe names it through Base<SDKComponent>.
  types.Register<SDKComponent>("SDKComponent");
  types.Register<AnalyticsEvent>("AnalyticsEvent");
  types.Register<AnalyticsSington>("AnalyticsSington");
  types.Register<AppInfos>("AppInfos");
  types.Register<PublisherInfos>("PublisherInfos");
  types.Register<NetworkAdsManagers>("NetworkAdsManagers");
  types.Register<SDKManager>("SDKManager");
  types.Register<SDKBannerAdComponent>("SDKBannerAdComponent");
  types.Register<BannerToggler>("BannerToggler");
  types.Register<WatchAdGetRewardButtonEffect>("WatchAdGetRewardButtonEffect");
  types.Register<WatchAdGetReward>("WatchAdGetReward");
  types.Register<WatchADsGetRewardNoWait>("WatchADsGetRewardNoWait");
  types.Register<WatchAdButtonWithTwoStates>("WatchAdButtonWithTwoStates");
  // The two concrete twins are registered, not RewardWatchAdButtonBase: it is a template, and both
  // get their fields from its DescribeCommon.
  types.Register<RewardWatchAdButton>("RewardWatchAdButton");
  types.Register<RewardWatchAdButtonItem>("RewardWatchAdButtonItem");
  types.Register<WatchAdToUnlockItem>("WatchAdToUnlockItem");
  types.Register<WatchADsToSkipLevel>("WatchADsToSkipLevel");
  types.Register<GetRewardAnim>("GetRewardAnim");
  types.Register<RewardResponses>("RewardResponses");
  types.Register<RatemeLevelHandler>("RatemeLevelHandler");
  types.Register<StarHandler>("StarHandler");
  types.Register<StarButton>("StarButton");
  types.Register<RatemeButton>("RatemeButton");
  types.Register<ExitGame>("ExitGame");
  types.Register<FaceBookButton>("FaceBookButton");
  types.Register<TwitterButton>("TwitterButton");
  types.Register<OpenApp>("OpenApp");
  types.Register<FillInfo>("FillInfo");
  types.Register<AppVersionAction>("AppVersionAction");
  types.Register<MoreGameButton>("MoreGameButton");
  types.Register<MoreGameAnimation>("MoreGameAnimation");
  types.Register<NoADAvailable>("NoADAvailable");
  types.Register<InterstitalHouseAdPanel>("InterstitalHouseAdPanel");
  types.Register<InterstitalHouseAdPanelButton>("InterstitalHouseAdPanelButton");
  types.Register<InterstitialAdStateButton>("InterstitialAdStateButton");
  types.Register<houseadnew>("houseadnew");
  types.Register<LoadAD>("LoadAD");
  types.Register<AdvertCard>("AdvertCard");
  types.Register<OpenTemplate>("OpenTemplate");
}

}  // namespace tipper
