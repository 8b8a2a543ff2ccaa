/*
 * Holds small components that react to a button, a pointer release or their own start by opening a
 * page, closing a panel or running an action. Social pages and the list of more games go through
 * the SDKManager facade and are skipped without one, while OpenApp calls the device directly. The
 * exit dialog counts its displays and taps through AnalyticsEvent, and version actions record
 * their runs in the preferences.
 */
#include "game/services/app_links.h"

#include <exception>

#include "engine/canvas/selectable.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "game/services/analytics_event.h"
#include "platform/device.h"
#include "platform/preferences.h"

namespace tipper {

void ExitGame::Describe(Type<ExitGame>& type) {
  type.Field("menuAnalyticsName", &ExitGame::menuAnalyticsName)
      .Field("moreGamesPublisherPageFlag", &ExitGame::moreGamesPublisherPageFlag)
      .Field("dialogType", &ExitGame::dialogType)
      .Operation("Yes", &ExitGame::Yes)
      .Operation("No", &ExitGame::No)
      .Operation("ShowMoreGame", &ExitGame::ShowMoreGame);
}

void ExitGame::OnStart() {
  // The default name's third display is sent as "exit_page_display_times_3". The text is also the
  // counter's key, so a new menuAnalyticsName starts counting at 1.
  AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}");
}

// Each button type gets a counter of its own, because the type is part of the template used as the
// key.
void ExitGame::LogButtonClickEvent(const std::string& buttonType) {
  AnalyticsEvent::LogEventCount(menuAnalyticsName + " " + buttonType + " tap times {0}");
}

void ExitGame::QuitGame() {
  if (Input::Exists()) Input::Get().RequestQuit();
  Log::Info("Application.Quit ();");
}

void ExitGame::Yes() {
  // Counted before the quit request, so the tap is recorded while the application still runs.
  LogButtonClickEvent("exit");
  QuitGame();
}

void ExitGame::No() {
  LogButtonClickEvent("close");
  Destroy(object());
}

void ExitGame::ShowMoreGame() {
  LogButtonClickEvent("moregames");
  if (SDKManager* facade = SDKManager::Instance()) {
    facade->OpenMoreGames(moreGamesPublisherPageFlag, dialogType, "");
  }
  // The dialog closes even when there is no facade to open the list.
  Destroy(object());
}

void FaceBookButton::Describe(Type<FaceBookButton>&) {}
void FaceBookButton::OnPointerUp(PointerEventData&) {
  if (SDKManager* facade = SDKManager::Instance()) facade->OpenFacebook();
}

void TwitterButton::Describe(Type<TwitterButton>&) {}
void TwitterButton::OnPointerUp(PointerEventData&) {
  if (SDKManager* facade = SDKManager::Instance()) facade->OpenTwitter();
}

void OpenApp::Describe(Type<OpenApp>& type) {
  type.Field("url", &OpenApp::url)
      .Field("storeWebAddress", &OpenApp::storeWebAddress)
      .Operation("OpenApplication", &OpenApp::OpenApplication);
}

void OpenApp::OnStart() {
  if (auto* button = GetComponent<Button>()) {
    button->onClick.AddListener(*this, [this] { OpenApplication(); });
  }
}

// Rewrites a web address only if it begins with storeWebAddress plus the apps path. What follows
// the path, such as "details?id=x", is put behind the store scheme; any other address is returned
// unchanged.
std::string OpenApp::StoreAddress() const {
  // rfind with position 0 can match only at the start, so it works as a prefix test.
  if (url.rfind("market", 0) == 0 || storeWebAddress.empty()) return url;
  std::string prefix = storeWebAddress + kStoreAppsPath;
  if (url.rfind(prefix, 0) != 0) return url;
  return kStoreScheme + url.substr(prefix.size());
}

void OpenApp::OpenApplication() { Device::OpenUrl(StoreAddress()); }

void FillInfo::Describe(Type<FillInfo>& type) {
  type.Field("contactText", &FillInfo::contactText)
      .Field("copyButton", &FillInfo::copyButton)
      .Field("noAddress", &FillInfo::noAddress)
      .Operation("OpenInfo", &FillInfo::OpenInfo)
      .Operation("CopyToBoard", &FillInfo::CopyToBoard)
      .Operation("ClosePanel", &FillInfo::ClosePanel);
}

void FillInfo::OpenInfo() {
  if (Engine::Exists() && !Engine::Get().templates().Instantiate(kTemplate)) {
    Log::Error("the contact panel template {} is missing", kTemplate);
  }
}

// The text is read once here, so it must be set before the start; a later change does not switch
// the two objects.
void FillInfo::OnStart() {
  if (!contactText) return;
  const bool hasAddress = !contactText->text().empty();
  if (copyButton) copyButton->SetActive(hasAddress);
  if (noAddress) noAddress->SetActive(!hasAddress);
}

void FillInfo::CopyToBoard() {
  if (contactText && !contactText->text().empty()) Device::CopyToClipboard(contactText->text());
}

void FillInfo::ClosePanel() { Destroy(object()); }

void AppVersionAction::Describe(Type<AppVersionAction>&) {}

void AppVersionAction::OnStart() { VersionAction::CheckAndInvoke(actions); }

// Name and code together identify an action: "1.2" and "7" give "VersionAction (1.2:7)". Two list
// entries with the same pair share a key, so the second is skipped.
std::string AppVersionAction::VersionAction::prefsKey() const {
  return "VersionAction (" + versionName + ":" + versionCode + ")";
}

void AppVersionAction::VersionAction::CheckAndInvoke(const std::vector<VersionAction>& list) {
  for (const VersionAction& action : list) action.CheckAndInvokeVersionAction();
  Log::Info("End VersionAction Checker");
}

void AppVersionAction::VersionAction::CheckAndInvokeVersionAction() const {
  std::string key = prefsKey();
  if (Prefs().GetInt(key, 0) == 1) {
    Log::Info("{} Has Been Invoke Addition Action", key);
    return;
  }
  // Marked as done before it runs, so an action that throws or is interrupted is not tried again
  // at the next start.
  Prefs().SetInt(key, 1);
  Log::Info("{} begin Invoke Addition Action", key);
  try {
    if (additionAction) additionAction();
  } catch (const std::exception& e) {
    // Catching here lets the remaining actions in the list run; a thrown type not derived from
    // std::exception still leaves the loop.
    Log::Error("{} exception Invoke Addition Action : {}", key, e.what());
    return;
  }
  Log::Info("{} end Invoke Addition Action", key);
}

}  // namespace tipper
