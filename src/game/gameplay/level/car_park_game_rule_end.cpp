/*
 * Runs the end of a level: the win, the crash and fail, the pause and the exit to another scene.
 * MissionComplete leads after a delay to ShowWinUI, which scores, saves and pays, then to
 * ShowWinOver. OutSide and CarDead both lead to ShowOutSideOver and then ShowFail. These paths
 * share the flags hasWin, isFail, failShown_ and leaving_, and the delayed crash steps test hasWin
 * again because a win may have come first. The panels stop the game with a time scale of 0, so
 * waits that must go on behind them are unscaled.
 */
#include "game/gameplay/level/car_park_game_rule.h"

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/foundation/flow/loading.h"
#include "game/gameplay/camera/smooth_follow.h"
#include "game/gameplay/level/car_park_game_rule_common.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/level/level_result.h"
#include "game/gameplay/missions/level_triggers.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "game/promotion/protocol/promot_messages.h"
#include "game/services/rateme.h"
#include "game/services/sdk_manager.h"
#include "game/ui/tweens/ui_tween.h"

namespace tipper {

namespace {
using namespace car_park;

constexpr float kCrashDelay = 0.1f;          ///< game time after a dead zone
constexpr float kCrashMessageDelay = 1.5f;   ///< game time before "Your vehicle crashed!"
constexpr float kCrashPanelDelay = 2;        ///< real time
constexpr float kWinPanelDelay = 2;          ///< real time
constexpr float kRateMeDelay = 0.5f;         ///< real time after "winOver"
constexpr Vec3 kCrashCentreOfMass{0, 5, 0};  ///< tips the wreck over
constexpr const char* kLoadingScene = "Loading";
}  // namespace

// The win, the fails, the pause, and leaving the level.

void CarParkGameRule::ShowADs(int position) {
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(static_cast<InterstitialAdPosition>(position),
                                                  false);
}

// isFail is not tested, so a win can still come between a crash and its panel; hasWin then makes
// the pending ShowOutSideOver and ShowFail return early.
void CarParkGameRule::MissionComplete() {
  // One win a level, and none once the fail panel is up.
  if (hasWin || failShown_ || abandoned_) return;
  ShowADs(static_cast<int>(InterstitialAdPosition::GameComplete));
  hasWin = true;
  SetTimeScale(kSlowMotion);
  if (Audio::Exists()) {
    Audio::Get().StopPlaylist();
    Audio::Get().PlaySound("LevelComplete");
  }
  Tweens::DelayedCall(*this, kWinPanelDelay, [this] { ShowWinUI(); }).SetUnscaled();
}

// Without a level record it stops once the panel is open and the tweens are hidden: no score,
// unlock or pay.
void CarParkGameRule::ShowWinUI() {
  SetTimeScale(0);
  SetVehicleFreeze();
  if (uiCtrl) uiCtrl->OpenWin();
  for (const char* tween : {"winOver", "Star1", "Star2", "Star3"}) UITween::SetTweenHide(tween);
  LevelDataRecord* data = nowLevelData();
  if (!data) return;
  float thresholds[LevelResult::kStarCount] = {data->g1st.get(), data->g2st.get(),
                                               data->g3st.get()};
  LevelResult result =
      LevelResult::Score(time, thresholds, data->nowStars.get(), data->money.get());
  constexpr float kStarSoundDelay[LevelResult::kStarCount] = {1, 1.5f, 2};  // real seconds
  // Index 2 shows "Star3" and plays "level_star3" after 2 seconds; a star not earned stays hidden.
  for (int i = 0; i < LevelResult::kStarCount; ++i) {
    if (!result.star[i]) continue;
    std::string n = std::to_string(i + 1);
    UITween::ShowTween("Star" + n);
    if (Audio::Exists()) Audio::Get().PlaySound("level_star" + n, 1, 1, kStarSoundDelay[i]);
  }
  // Written only after Score has read the old count, and left alone when there are no new stars.
  if (result.newStars > 0) data->nowStars.set(result.stars);
  currentLevelGoodsRation = data->itemBounsRatio.get();
  Main::Sington().SetNextLevelUnlock();
  if (uiCtrl) {
    uiCtrl->SetWinInfo(result.starBonus, result.timeBonus, "x" + std::to_string(result.newStars),
                       "x" + std::to_string(static_cast<int>(time)),
                       "x" + std::to_string(data->money.get()),
                       "x" + fmt::format("{}", LevelResult::kTimeBonusRate));
  }
  // Adds to the balance: 500 with a star bonus of 200 and a time bonus of 30 becomes 730. The
  // hasWin test in MissionComplete schedules this method once, so a win pays once.
  if (std::shared_ptr<UserDataRecord> user = Main::Sington().GetUserData()) {
    user->money.set(user->money.get() + result.starBonus + result.timeBonus);
  }
  ShowWinOver(result);
  SetTimeScale(0);
}

// The time scale is 0 by now, so both calls count real time. With an overDelay of 2, "winOver"
// shows at 2 seconds and the rating step runs at 2.5. "winOver1" is left to that step's callback,
// or shown directly when there is no handler.
void CarParkGameRule::ShowWinOver(const LevelResult& result) {
  Tweens::DelayedCall(*this, result.overDelay, [] { UITween::ShowTween("winOver"); }).SetUnscaled();
  UITween::HideTween("winOver1");
  std::string levelId = std::to_string(level());
  Tweens::DelayedCall(*this, result.overDelay + kRateMeDelay, [levelId] {
    if (RatemeLevelHandler* rateMe = RatemeLevelHandler::GetInstance()) {
      rateMe->CompleteLevel(levelId, [] { UITween::ShowTween("winOver1"); });
    } else {
      UITween::ShowTween("winOver1");
    }
  }).SetUnscaled();
}

void CarParkGameRule::OutSide() {
  if (hasWin) return;
  if (loaderShovelArea) loaderShovelArea->isShowPartices();
  if (followCamera) followCamera->ChangeCameraByName("Dead");
  SetControl(userCar, false);
  // isFail is set only at the end of the method, so the first crash schedules the message and
  // later calls, here or in DeadAndSetCameraFix, do not.
  if (!isFail) Invoke("ShowOutSideOver", kCrashMessageDelay);
  SetTimeScale(kSlowMotion);
  if (userCar) {
    if (Rigidbody* body = userCar->GetRigidbody()) body->SetCenterOfMass(kCrashCentreOfMass);
  }
  isFail = true;
}

void CarParkGameRule::CarDead() {
  if (hasWin) return;
  Invoke("DeadAndSetCameraFix", kCrashDelay);
}

// Takes control from both vehicles and tips both, where OutSide does so for the truck alone.
// hasWin is tested again because a win may arrive during the short wait after CarDead.
void CarParkGameRule::DeadAndSetCameraFix() {
  if (hasWin) return;
  if (followCamera) followCamera->ChangeCameraByName("Dead");
  SetControl(userCar, false);
  SetControl(userLoader, false);
  if (!isFail) Invoke("ShowOutSideOver", kCrashMessageDelay);
  SetTimeScale(kSlowMotion);
  for (Ref<DrivableCar>* car : {&userCar, &userLoader}) {
    if (!*car) continue;
    if (Rigidbody* body = (*car)->GetRigidbody()) body->SetCenterOfMass(kCrashCentreOfMass);
  }
  isFail = true;
}

void CarParkGameRule::ShowOutSideOver() {
  if (hasWin) return;
  SetTimeScale(kSlowMotion);
  if (uiCtrl) uiCtrl->ShowInfo("Your vehicle crashed!");
  Tweens::DelayedCall(*this, kCrashPanelDelay, [this] { ShowFail(); }).SetUnscaled();
  if (Audio::Exists()) Audio::Get().PlaySound("TimeOut");
}

void CarParkGameRule::ShowFail() {
  if (hasWin || failShown_) return;
  failShown_ = true;
  ShowADs(static_cast<int>(InterstitialAdPosition::GameFail));
  SetTimeScale(0);
  if (uiCtrl) uiCtrl->OpenFail();
}

void CarParkGameRule::ShowPause() {
  // Also refused while neither vehicle is in control, as after SetVehicleFreeze.
  if (!AnyControllable() || hasWin || isFail || leaving_) return;
  ShowADs(static_cast<int>(InterstitialAdPosition::GamePause));
  SetTimeScale(0);
  if (uiCtrl) uiCtrl->OpenPause();
}

void CarParkGameRule::HidePause() {
  // A scale of 1 behind the win or fail panel would set the stopped level running again.
  if (hasWin || failShown_ || leaving_) return;
  SetTimeScale(1);
  if (uiCtrl) uiCtrl->ClosePause();
}

void CarParkGameRule::FixTimeScaleofStart() {
  // The flag is spent only when a zero scale is really lifted; until then later calls keep
  // checking.
  if (!fixTimeScaleofStartFlag || TimeManager::scale() != 0) return;
  SetTimeScale(1);
  fixTimeScaleofStartFlag = false;
}

// The first exit wins and later ones are ignored. The scale goes back to 1 before loading because
// the panels leave it at 0.
void CarParkGameRule::Leave(const std::string& scene) {
  if (leaving_) return;
  leaving_ = true;
  SetTimeScale(1);
  Loading::LoadScene(scene, kLoadingScene);
}

void CarParkGameRule::OnMenu() { Leave("Cover"); }

void CarParkGameRule::OnLevelSelect() { Leave(kGarage); }

void CarParkGameRule::OnReset() { Leave(Engine::Get().scenes().activeSceneName()); }

void CarParkGameRule::OnNextLevel() {
  // Leave has the same test, but nowlevel is raised before Leave is reached: without this line a
  // second press at level 4 would store 6 instead of 5.
  if (leaving_) return;
  Main& main = Main::Sington();
  if (main.IsLastLevel()) return Leave("Cover");
  std::shared_ptr<UserDataRecord> user = main.GetUserData();
  std::shared_ptr<LevelDataRecord> next = main.GetNextLevelData();
  if (!user || !next) return Leave("Cover");
  // When the next level belongs to another scene, nowlevel is left unchanged.
  if (next->belongscene.get() != user->nowScene.get()) return Leave("SceneSelect");
  user->nowlevel.set(user->nowlevel.get() + 1);
  Leave(kGarage);
}

}  // namespace tipper
