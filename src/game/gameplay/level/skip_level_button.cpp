#include "game/gameplay/level/skip_level_button.h"

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/type.h"
#include "engine/tween/tweens.h"
#include "game/foundation/data/main.h"
#include "game/foundation/flow/loading.h"
#include "game/foundation/flow/scene_loading.h"
#include "game/foundation/time/time_manager.h"
#include "game/services/sdk_manager.h"

namespace tipper {

namespace {
/// Real seconds after the advert card has gone before the next level starts.
constexpr float kAfterCardSeconds = 0.1f;
}  // namespace

void SkipLevelButton::Describe(Type<SkipLevelButton>& type) {
  type.Base<SDKComponent>()
      .Operation("OnClick", &SkipLevelButton::OnClick)
      .Operation("OnRewardAdCompleted", &SkipLevelButton::OnRewardAdCompleted);
}

void SkipLevelButton::OnFrame() {
  SDKManager* facade = SDKManager::Instance();
  const float scale = facade && facade->IsRewardAdReady() ? 1.0f : 0.0f;
  if (transform().localScale().x != scale) transform().SetLocalScale(Vec3(scale));
}

void SkipLevelButton::OnClick() {
  if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(*this);
}

void SkipLevelButton::OnRewardAdCompleted() {
  Main& main = Main::Sington();
  // Only a level that exists and is still locked is skipped to, once.
  if (skipped_ || !main.CanShowSkipLevelButton()) return;
  skipped_ = true;
  main.SetNextLevelUnlock();
  auto user = main.GetUserData();
  user->nowlevel = user->nowlevel.get() + 1;
  if (Audio::Exists()) {
    Audio::Get().StopAllSounds();
    Audio::Get().StopPlaylist();
  }
  TimeManager::SetScale(1);
  // The reward comes while the advert card is still up and real time stands
  // still under it; a scene change's curtain made now would lie over the card
  // and keep it from closing. It starts once the card has gone.
  Tweens::DelayedCall(*this, kAfterCardSeconds, [this] { StartNextLevel(); }).SetUnscaled();
}

void SkipLevelButton::StartNextLevel() {
  // A level is always entered through the loading scene.
  Loading::LoadScene(SceneLoading::GetCurrentSceneName(), Loading::kLoadingScene);
}

}  // namespace tipper
