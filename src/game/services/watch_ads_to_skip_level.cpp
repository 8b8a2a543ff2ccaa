#include "game/services/watch_ads_to_skip_level.h"

#include "engine/core/type.h"
#include "game/foundation/data/main.h"
#include "game/foundation/flow/loading.h"
#include "game/foundation/flow/scene_loading.h"
#include "game/foundation/time/time_manager.h"
#include "game/services/sdk_manager.h"
#include "game/services/watch_ad_buttons.h"

namespace tipper {

void WatchADsToSkipLevel::Describe(Type<WatchADsToSkipLevel>& type) {
  type.Field("watchADToSkipLevel", &WatchADsToSkipLevel::watchADToSkipLevel)
      .Operation("SuccessSkipLevel", &WatchADsToSkipLevel::SuccessSkipLevel);
}

void WatchADsToSkipLevel::OnStart() {
  if (!watchADToSkipLevel) return;
  watchADToSkipLevel->finishWatchAdAction = [this] { SuccessSkipLevel(); };
  watchADToSkipLevel->availableActionButton = [this](RewardWatchAdButton& button) {
    OnClickWatchVideo(button);
  };
}

void WatchADsToSkipLevel::OnClickWatchVideo(RewardWatchAdButton& target) {
  if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(target);
}

void WatchADsToSkipLevel::SuccessSkipLevel() {
  Main& main = Main::Sington();
  if (main.IsLastLevel()) {
    Loading::LoadScene(kAfterLastLevel, Loading::kLoadingScene);
    return;
  }
  main.SetNextLevelUnlock();
  auto user = main.GetUserData();
  user->nowlevel = user->nowlevel.get() + 1;
  TimeManager::SetScale(1);
  Loading::LoadScene(SceneLoading::GetCurrentSceneName(), Loading::kLoadingScene);
}

}  // namespace tipper
