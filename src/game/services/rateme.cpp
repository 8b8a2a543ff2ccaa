/*
 * Records completed levels in preferences, works out whether the rating dialog is due and shows it
 * in the shared message box. CompleteLevel takes a level id and a callback: RecordLevel saves the
 * id, CheckTriggers sets canShowDialgoNow, and then either the dialog opens or the callback runs
 * at once. The dialog's answers lead to OnRatemeDialogClose, which runs the callback; in the
 * two-step form StarHandler::Finish gets there from the star panel. The lists and the count are
 * read back from preferences, so they must be written before CheckTriggers runs.
 */
#include "game/services/rateme.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "game/services/analytics_event.h"
#include "game/services/sdk_manager.h"
#include "game/ui/dialogs/message_box.h"
#include "platform/preferences.h"

namespace tipper {

AppStatic<Ref<RatemeLevelHandler>> RatemeLevelHandler::instance;

namespace {
AppInfos* Infos() {
  SDKManager* facade = SDKManager::Instance();
  return facade ? facade->appInfos.get() : nullptr;
}
std::string ProductName() {
  AppInfos* infos = Infos();
  return infos ? infos->productName : "Tipper";
}
void CloseDialog() {
  if (MessageBox* box = MessageBox::Instance()) box->CloseMessageBox();
}
}  // namespace

void RatemeLevelHandler::Describe(Type<RatemeLevelHandler>& type) {
  type.Field("showRatemeLevelInterval", &RatemeLevelHandler::showRatemeLevelInterval)
      .Field("countLevelOnlyCurrentPlay", &RatemeLevelHandler::countLevelOnlyCurrentPlay)
      .Field("showRatemeCountLimit", &RatemeLevelHandler::showRatemeCountLimit)
      .Field("countLimitOnlyCurrentPlay", &RatemeLevelHandler::countLimitOnlyCurrentPlay)
      .Field("hasTwoLevel", &RatemeLevelHandler::hasTwoLevel)
      .Field("onlyShowDiaglogAfterGameCompleteMenu",
             &RatemeLevelHandler::onlyShowDiaglogAfterGameCompleteMenu)
      .Operation("CompleteLevelWithoutDialog", &RatemeLevelHandler::CompleteLevelWithoutDialog)
      .Operation("ShowRatemeDialog", &RatemeLevelHandler::ShowRatemeDialog)
      .Operation("OnRatemeDialogClose", &RatemeLevelHandler::OnRatemeDialogClose)
      .Operation("ResetRatemeRecords", &RatemeLevelHandler::ResetRatemeRecords);
}

RatemeLevelHandler* RatemeLevelHandler::UnSafeInstance() { return instance->get(); }

// Only OnCreate fills instance, so the last line returns whatever the new object registered there.
// Without a template the handler is created bare and keeps the defaults from the header.
RatemeLevelHandler* RatemeLevelHandler::GetInstance() {
  if (RatemeLevelHandler* live = UnSafeInstance()) return live;
  if (!Engine::Exists()) return nullptr;
  SceneObject* object = Engine::Get().templates().Instantiate(kTemplate);
  if (!object) {
    object = &SceneObject::Create(kObjectName);
    object->AddComponent<RatemeLevelHandler>();
  }
  object->SetName(kObjectName);
  return UnSafeInstance();
}

// Splits on commas and keeps empty parts except a leading one. Empty text first gives one empty
// entry, which is then dropped, so it counts as zero levels; "3,7" gives two entries. A level id
// must not contain a comma, or it reads back as two ids.
std::vector<std::string> RatemeLevelHandler::ReadList(const std::string& text) {
  std::vector<std::string> list;
  size_t from = 0;
  while (true) {
    size_t comma = text.find(',', from);
    list.push_back(
        text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  if (!list.empty() && list.front().empty()) list.erase(list.begin());
  return list;
}

// Adds a comma after each id and removes the last one, so ids 3 and 7 become "3,7", which ReadList
// splits back into the same two.
std::string RatemeLevelHandler::WriteList(const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& id : list) text += id + ",";
  if (!text.empty()) text.pop_back();
  return text;
}

void RatemeLevelHandler::OnCreate() {
  // A second handler removes itself before it subscribes or touches preferences; its sceneSystem_
  // stays 0, so OnDestroy has no listener to remove.
  if (UnSafeInstance() && UnSafeInstance() != this) {
    Destroy(object());
    return;
  }
  instance = Ref<RatemeLevelHandler>(this);
  KeepAcrossLoads(object());
  if (Engine::Exists()) {
    sceneSystem_ = Engine::Get().scenes().sceneLoaded.AddListener(
        *this, [this](const std::string&) { SceneLoaded(); });
  }
  // Copying the completed list over the old one stops levels from earlier runs counting towards
  // the interval. With 5 stored levels and an interval of 3, the dialog is then due at 8.
  if (countLevelOnlyCurrentPlay) {
    Prefs().SetString(preLevelPrefsKey, Prefs().GetString(nowLevelPrefsKey));
  }
  // Starting again from 0 makes showRatemeCountLimit a limit per run.
  if (countLimitOnlyCurrentPlay) {
    Prefs().SetInt(nowShowRatemeCountPrefsKey, 0);
    Log::Info("Rest Reteme Count Limit : {}", Prefs().GetInt(nowShowRatemeCountPrefsKey));
  }
  CheckTriggers();
}

void RatemeLevelHandler::OnDestroy() {
  if (Engine::Exists() && sceneSystem_)
    Engine::Get().scenes().sceneLoaded.RemoveListener(sceneSystem_);
}

void RatemeLevelHandler::CheckTriggers() {
  nowLevelIds = ReadList(Prefs().GetString(nowLevelPrefsKey));
  preLevelIds = ReadList(Prefs().GetString(preLevelPrefsKey));
  int shown = Prefs().GetInt(nowShowRatemeCountPrefsKey, 0);
  AppInfos* infos = Infos();
  bool disabled = infos && infos->IsRatemeDisabled();
  Log::Info("now Ids ({} ) --> Old ids ( {} ) + current Limit : {} --> Limit In :{}",
            WriteList(nowLevelIds), WriteList(preLevelIds), shown, showRatemeCountLimit);
  Log::Info("Is Diable : {}", disabled);
  // With an interval of 3 and 2 ids in the old list, the dialog is due from 5 recorded ids on. A
  // limit of 2 lets it through at shown counts 0 and 1 and stops it at 2. Missing app infos count
  // as not disabled.
  canShowDialgoNow = static_cast<int>(nowLevelIds.size()) >=
                         static_cast<int>(preLevelIds.size()) + showRatemeLevelInterval &&
                     shown < showRatemeCountLimit && !disabled;
}

bool RatemeLevelHandler::RecordLevel(const std::string& levelId) {
  sceneChangeFlagWhileDelay = false;
  // A replayed level leaves the list, the preferences and canShowDialgoNow as they were, so it
  // brings the prompt no nearer.
  if (std::find(nowLevelIds.begin(), nowLevelIds.end(), levelId) != nowLevelIds.end()) {
    Log::Info(" Already have target ID : {}", levelId);
    return false;
  }
  nowLevelIds.push_back(levelId);
  // CheckTriggers reloads nowLevelIds from preferences, so the new id must be saved first or it
  // would be lost.
  Prefs().SetString(nowLevelPrefsKey, WriteList(nowLevelIds));
  CheckTriggers();
  return true;
}

void RatemeLevelHandler::CompleteLevel(const std::string& levelId, std::function<void()> callBack) {
  RecordLevel(levelId);
  // Stored before either branch, because both can reach OnRatemeDialogClose within this call. A
  // callback still waiting from an earlier level is replaced.
  onCloseCallBack = std::move(callBack);
  if (onlyShowDiaglogAfterGameCompleteMenu) {
    Log::Info("ShowRateMeDialogWithCheck : {} canShowDialgoNow : {} --> {}",
              sceneChangeFlagWhileDelay, canShowDialgoNow, Time::realtimeSinceStartup());
    ShowRatemeDialogWithCheck();
  } else {
    OnRatemeDialogClose();
  }
}

void RatemeLevelHandler::CompleteLevelWithoutDialog(const std::string& levelId) {
  RecordLevel(levelId);
}

void RatemeLevelHandler::ShowRatemeDialogWithCheck() {
  if (!sceneChangeFlagWhileDelay && canShowDialgoNow) {
    ShowRatemeDialog();
  } else {
    OnRatemeDialogClose();
  }
}

void RatemeLevelHandler::SceneLoaded() {
  sceneChangeFlagWhileDelay = true;
  if (!onlyShowDiaglogAfterGameCompleteMenu && canShowDialgoNow) {
    canShowDialgoNow = false;
    ShowRatemeDialog();
  }
}

void RatemeLevelHandler::ShowRatemeDialog() {
  // The prompt is counted before the box is known to exist. Bringing the old list level with the
  // new one restarts the interval: with 5 recorded levels and an interval of 3, the next prompt is
  // due at 8.
  Prefs().SetString(preLevelPrefsKey, Prefs().GetString(nowLevelPrefsKey));
  Prefs().SetInt(nowShowRatemeCountPrefsKey, Prefs().GetInt(nowShowRatemeCountPrefsKey, 0) + 1);
  CheckTriggers();
  MessageBox* box = MessageBox::Instance();
  if (!box) {
    OnRatemeDialogClose();
    return;
  }
  // The buttons may be pressed after this handler is gone, so the lambdas hold a Ref and test it.
  Ref<RatemeLevelHandler> self(this);
  auto close = [self] {
    if (self) self->OnRatemeDialogClose();
    CloseDialog();
  };
  if (hasTwoLevel) {
    box->ShowYesNoDialog(
        "Are you enjoying " + ProductName() + " ?", "Yes",
        [] {
          // Yes only moves on to the star panel; the callback stays stored until
          // StarHandler::Finish.
          if (MessageBox* open = MessageBox::Instance()) open->ShowRatepanel(ProductName());
        },
        "No", close);
  } else {
    box->ShowYesNoDialog(
        "Would you like to rate us?", "Yes",
        [self] {
          if (self) self->OnRatemeDialogClose();
          if (SDKManager* facade = SDKManager::Instance()) facade->ShowGameRatePage();
          CloseDialog();
        },
        "No", close);
  }
}

void RatemeLevelHandler::OnRatemeDialogClose() {
  Log::Info("OnRatemeDialogClose : {}", Time::realtimeSinceStartup());
  if (!onCloseCallBack) return;
  // The slot is emptied before the call, so a second close runs nothing and the callback may
  // itself store a new one through CompleteLevel.
  std::function<void()> callback = std::exchange(onCloseCallBack, nullptr);
  callback();
}

int RatemeLevelHandler::PlayedLevelCount() {
  return static_cast<int>(ReadList(Prefs().GetString(nowLevelPrefsKey)).size());
}

void RatemeLevelHandler::ResetRatemeRecords() {
  Prefs().DeleteKey(nowShowRatemeCountPrefsKey);
  Prefs().DeleteKey(preLevelPrefsKey);
  Prefs().DeleteKey(nowLevelPrefsKey);
}

// ---- StarHandler ----

void StarHandler::Describe(Type<StarHandler>& type) {
  type.Field("menuAnalyticsName", &StarHandler::menuAnalyticsName)
      .Field("StarRoot", &StarHandler::StarRoot)
      .Field("SelectedSprite", &StarHandler::SelectedSprite)
      .Field("UnselectedSprite", &StarHandler::UnselectedSprite)
      .Operation("StarClicked", &StarHandler::StarClicked)
      .Operation("NeverClicked", &StarHandler::NeverClicked)
      .Operation("MaybeClicked", &StarHandler::MaybeClicked);
}

void StarHandler::OnEnable() {
  AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}");
}

void StarHandler::OnStart() {
  if (!StarRoot) return;
  int index = 0;
  for (SceneObject* child : StarRoot->children()) {
    if (auto* star = child->GetComponent<StarButton>()) {
      star->Handler = Ref<StarHandler>(this);
      star->ID = index;
    }
    // Advances for children without a StarButton too, because HighlightStars uses ID as a child
    // index.
    ++index;
  }
}

void StarHandler::HighlightStars(int id, bool selected) {
  if (!StarRoot) return;
  // Star 2 of 5 children gives last = 2 and changes children 0 to 2. With no children last is -1
  // and the loop does not run.
  int last = std::min(id, static_cast<int>(StarRoot->childCount()) - 1);
  for (int i = 0; i <= last; ++i) {
    if (auto* image = StarRoot->child(static_cast<size_t>(i)).GetComponent<UiImage>()) {
      image->SetSprite(selected ? SelectedSprite : UnselectedSprite);
    }
  }
}

void StarHandler::Count(const char* buttonType) {
  AnalyticsEvent::LogEventCount(menuAnalyticsName + " " + buttonType + " tap times {0}");
}

void StarHandler::Finish() {
  // UnSafeInstance avoids creating a handler just to tell it that the dialog closed.
  if (RatemeLevelHandler* handler = RatemeLevelHandler::UnSafeInstance()) {
    handler->OnRatemeDialogClose();
  }
  CloseDialog();
}

void StarHandler::StarClicked() {
  Count("ok");
  if (SDKManager* facade = SDKManager::Instance()) facade->ShowGameRatePage();
  Finish();
}

void StarHandler::NeverClicked() {
  Count("never");
  if (AppInfos* infos = Infos()) infos->SetRatemeDisabled(true);
  Finish();
}

void StarHandler::MaybeClicked() {
  Count("maybelater");
  Finish();
}

void StarButton::Describe(Type<StarButton>& type) {
  type.Field("ID", &StarButton::ID).Field("Handler", &StarButton::Handler);
}

void StarButton::OnPointerEnter(PointerEventData&) {
  if (Handler) Handler->HighlightStars(ID, true);
}
void StarButton::OnPointerExit(PointerEventData&) {
  if (Handler) Handler->HighlightStars(ID, false);
}
void StarButton::OnPointerClick(PointerEventData&) {
  if (Handler) Handler->StarClicked();
}

void RatemeButton::Describe(Type<RatemeButton>&) {}
void RatemeButton::OnPointerUp(PointerEventData&) {
  if (SDKManager* facade = SDKManager::Instance()) facade->ShowGameRatePage();
}

}  // namespace tipper
