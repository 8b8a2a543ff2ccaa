/*
 * Backs a panel of test controls, where Describe publishes fields and operations by name and
 * nearly all the operations hand straight over to a service: ads, analytics, rate-me, message
 * boxes, time scale or scene loading. The counter behind count() is static, so the panels of
 * successive scenes share it; it fills an input field at start and goes out with the analytics
 * hits. OnStart must take the dot's place before OnFrame first moves it, or the dot would head for
 * the described targetPosition.
 */
#include "game/devtools/sdk_demo_scene.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/flow/scene_loading.h"
#include "game/foundation/time/time_manager.h"
#include "game/services/analytics_event.h"
#include "game/services/app_infos.h"
#include "game/services/app_links.h"
#include "game/services/rateme.h"
#include "game/services/sdk_manager.h"
#include "game/ui/dialogs/message_box.h"
#include "game/ui/widgets/drop_down_item.h"
#include "platform/preferences.h"

namespace tipper {
namespace {

// Both analytics calls send their count under this one key, colon included.
constexpr const char* kCountParameter = "Count:";

// The box is looked up when the button is pressed, so nothing happens if none exists by then.
void CloseBox() {
  if (MessageBox* box = MessageBox::Instance()) box->CloseMessageBox();
}

}  // namespace

AppStatic<int> SDKDemoScene::count_;

int SDKDemoScene::count() { return *count_; }
void SDKDemoScene::SetCount(int value) { *count_ = value; }

void SDKDemoScene::Describe(Type<SDKDemoScene>& type) {
  // TestAnalytics is overloaded, so its entry needs the cast to pick the version without
  // arguments.
  type.Field("dot", &SDKDemoScene::dot)
      .Field("speed", &SDKDemoScene::speed)
      .Field("coverSceneName", &SDKDemoScene::coverSceneName)
      .Field("gameScenName", &SDKDemoScene::gameScenName)
      .Field("targetPosition", &SDKDemoScene::targetPosition)
      .Field("levelInputField", &SDKDemoScene::levelInputField)
      .Field("timeScaleText", &SDKDemoScene::timeScaleText)
      .Field("levelIndexInputField", &SDKDemoScene::levelIndexInputField)
      .Field("adPosition", &SDKDemoScene::adPosition)
      .Field("adPositionDownItem", &SDKDemoScene::adPositionDownItem)
      .Operation("ShowAd", &SDKDemoScene::ShowAd)
      .Operation("LevelIndexChange", &SDKDemoScene::LevelIndexChange)
      .Operation("ShowAdByPosition", &SDKDemoScene::ShowAdByPosition)
      .Operation("LoadCoverScene", &SDKDemoScene::LoadCoverScene)
      .Operation("LoadGameScene", &SDKDemoScene::LoadGameScene)
      .Operation("LoadLevel", &SDKDemoScene::LoadLevel)
      .Operation("Reload", &SDKDemoScene::Reload)
      .Operation("TriggerComplete", &SDKDemoScene::TriggerComplete)
      .Operation("ShowWinmenuButton", &SDKDemoScene::ShowWinmenuButton)
      .Operation("ShowRateme", &SDKDemoScene::ShowRateme)
      .Operation("ResetShowRateme", &SDKDemoScene::ResetShowRateme)
      .Operation("SetTimeScaleFreeze", &SDKDemoScene::SetTimeScaleFreeze)
      .Operation("SetTimeScaleNormal", &SDKDemoScene::SetTimeScaleNormal)
      .Operation("TestAnalytics",
                 static_cast<void (SDKDemoScene::*)()>(&SDKDemoScene::TestAnalytics))
      .Operation("DeleteAllPreferences", &SDKDemoScene::DeleteAllPreferences)
      .Operation("OnOfferWallReward", &SDKDemoScene::OnOfferWallReward)
      .Operation("QuitGame", &SDKDemoScene::QuitGame);
}

// The match is by substring: with gameScenName "Game", a scene called "Game2" shows the ad as
// well.
void SDKDemoScene::OnCreate() {
  // An empty name is in every scene's name: by default each such scene asks.
  if (enabled() && SceneLoading::GetCurrentSceneName().find(gameScenName) != std::string::npos)
    ShowAd();
}

void SDKDemoScene::ShowAd() { SDKManager::ShowInterstitialAdWithoutAdPosition(false, ""); }

void SDKDemoScene::OnStart() {
  Log::Debug("SDKDemoScene starts in {}", SceneLoading::GetCurrentSceneName());
  // The target starts on the dot itself, so the dot rests until the first press.
  if (dot) targetPosition = Vec3(dot->anchoredPosition(), 0);
  // This reports the counter without raising it; TestAnalytics is the one that adds to it.
  AnalyticsEvent::LogEventHit("Change Scene", kCountParameter, count());
  if (levelIndexInputField) levelIndexInputField->SetText(std::to_string(count()));
  if (adPositionDownItem) {
    // The item is set up from adPosition before the listener is added, so a change raised by the
    // setup does not come back to OnAdPositionChange.
    adPositionDownItem->InitEnum(adPosition);
    adPositionDownItem->ValueChangeEvent.AddListener(
        *this, [this](DropDownItem* item) { OnAdPositionChange(item); });
  }
}

void SDKDemoScene::OnFrame() {
  FollowPointer();
  // The g format drops trailing zeros: 1 shows as "1" and 0.5 as "0.5".
  if (timeScaleText) timeScaleText->SetText(fmt::format("{:g}", TimeManager::scale()));
}

// A press sets the target and each frame moves the dot one step nearer. Both places are anchored
// positions in canvas units, so pixels must be converted first.
void SDKDemoScene::FollowPointer() {
  if (!dot) return;
  const Canvas* canvas = dot->object().GetComponentInParent<Canvas>();
  // Dividing by this turns pixels into canvas units: 200 pixels at scale 2 are 100 units. Without
  // a canvas, or with a scale of 0, the factor 1 keeps the division valid.
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  if (Input::Exists()) {
    for (const Finger& finger : Input::Get().fingers()) {
      // Only a finger that has just gone down sets the target, so dragging does not; the first
      // such finger wins.
      if (finger.phase != FingerPhase::kBegan) continue;
      // The pointer in pixels from the top left, as the dot's anchored move.
      const Vec2 move = (Vec2(finger.position) - dot->screenRect().center()) / scale;
      // Pixel y grows downward and anchored y upward, hence the minus. A dot at (10, 20), pressed
      // 40 pixels right of and 60 below its centre at scale 2, gets the move (20, 30) and the
      // target (30, -10).
      targetPosition = Vec3(dot->anchoredPosition() + Vec2(move.x, -move.y), 0);
      break;
    }
  }
  const Vec2 at = dot->anchoredPosition();
  const Vec2 to(targetPosition);
  const Vec2 gap = to - at;
  const float step = speed * Time::deltaTime();
  const float distance = glm::length(gap);
  // Within one step the dot lands exactly on the target instead of overshooting. Otherwise it
  // moves along the unit direction: a gap of (3, 4) and a step of 1 give (0.6, 0.8). The test for
  // 0 prevents a division by zero when a negative speed makes the first test fail.
  dot->SetAnchoredPosition(distance <= step || distance == 0 ? to : at + gap / distance * step);
}

void SDKDemoScene::LevelIndexChange() {
  int value = 0;
  if (levelIndexInputField) {
    const std::string& text = levelIndexInputField->text();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit and still reports success, so
    // "12a" would give 12 without the end check. Empty text, a leading space or a number too large
    // for int also gives 0.
    if (error != std::errc() || end != text.data() + text.size()) value = 0;
  }
  SetCount(value);
}

void SDKDemoScene::OnAdPositionChange(DropDownItem* item) {
  // ShowAdByPosition uses whatever adPosition holds; a null item leaves it as it was.
  if (item) item->TryGetEnumValue(adPosition);
}

void SDKDemoScene::ShowAdByPosition() {
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(adPosition, false);
}

void SDKDemoScene::LoadCoverScene() { LoadLevel(coverSceneName); }
void SDKDemoScene::LoadGameScene() { LoadLevel(gameScenName); }
void SDKDemoScene::LoadLevel(const std::string& name) { Engine::Get().scenes().LoadScene(name); }
void SDKDemoScene::Reload() { LoadLevel(SceneLoading::GetCurrentSceneName()); }

// The level text goes to the handler as typed, or empty without a field. The handler gets
// ShowWinmenuButton as its callback, and that leads on to ShowRateme, which looks the handler up
// again.
void SDKDemoScene::TriggerComplete() {
  RatemeLevelHandler* handler = RatemeLevelHandler::GetInstance();
  if (!handler) return;
  handler->CompleteLevel(levelInputField ? levelInputField->text() : "",
                         [this] { ShowWinmenuButton(); });
}

void SDKDemoScene::ShowWinmenuButton() {
  Log::Info("Show Winmenu Buttons");
  ShowRateme();
}

void SDKDemoScene::ShowRateme() {
  if (RatemeLevelHandler* handler = RatemeLevelHandler::GetInstance()) handler->ShowRatemeDialog();
}

void SDKDemoScene::ResetShowRateme() {
  SDKManager* services = SDKManager::Instance();
  if (services && services->appInfos) services->appInfos->SetRatemeDisabled(false);
}

void SDKDemoScene::SetTimeScaleFreeze() { TimeManager::SetScale(0); }
void SDKDemoScene::SetTimeScaleNormal() { TimeManager::SetScale(1); }

void SDKDemoScene::TestAnalytics() {
  TestAnalytics(levelInputField ? levelInputField->text() : "");
}

void SDKDemoScene::TestAnalytics(const std::string& eventString) {
  // The counter goes up before the event is logged, so from 4 the event carries 5. The input field
  // keeps the old number, because this class writes it in OnStart only.
  SetCount(count() + 1);
  AnalyticsEvent::LogEventHit(eventString, kCountParameter, count());
}

void SDKDemoScene::DeleteAllPreferences() {
  // The data is deleted before the question appears, so "No" only puts off quitting and brings
  // nothing back.
  Prefs().DeleteAll();
  MessageBox::ShowYesNoDialog(
      "All saved data has been deleted.\nPlease quit the game and start it again.", "Yes",
      [] { ExitGame::QuitGame(); }, "No", [] { CloseBox(); });
}

void SDKDemoScene::OnOfferWallReward(int totalReward) {
  MessageBox::ShowTip(fmt::format("Offer Wall Reward ({})", totalReward), "OK", [] { CloseBox(); });
}

void SDKDemoScene::QuitGame() { ExitGame::QuitGame(); }

}  // namespace tipper
