/*
 * Polls the back key every frame and opens the exit dialog from a template when nothing else
 * claims the key. OnFrame stores a reference to the dialog it made, and MayOpen tests that
 * reference on the next press, so dialogs do not stack.
 */
#include "game/foundation/flow/check_exit_game.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/widgets/promot_more_games_list.h"
#include "game/services/sdk_manager.h"
#include "game/ui/panels/widget_manager.h"

namespace tipper {

void CheckExitGame::Describe(Type<CheckExitGame>& type) {
  type.Field("showAdaBeforeDialog", &CheckExitGame::showAdaBeforeDialog)
      .Field("exitGamePrefab", &CheckExitGame::exitGamePrefab)
      .Field("exitGameInstance", &CheckExitGame::exitGameInstance);
}

bool CheckExitGame::MayOpen() const {
  // Matches the word anywhere in the name and with this exact case, so a scene called "LoadingB"
  // blocks the dialog too.
  if (Engine::Get().scenes().activeSceneName().find("Loading") != std::string::npos) return false;
  // A dialog already queued for destruction counts as closed, so a new one may open before the old
  // one is gone.
  if (exitGameInstance && !exitGameInstance->destroyQueued()) return false;
  // An open panel takes the back key for its own close.
  if (const auto* panels = FindObjectOfType<Velmora::Widget::WidgetManager>()) {
    if (panels->nowStackSize() > 0) return false;
  }
  if (PromotSystemManagers::InShowingInterstitalTypePromotItem()) return false;
  if (PromotSystemManagers::InShowingPromotMoregames()) return false;
  const PromotMoreGamesList* list = PromotMoreGamesList::UnSafeInstance();
  return !(list && list->InShowingPromotMoregameList());
}

void CheckExitGame::OnFrame() {
  if (exitGamePrefab.empty()) {
    Log::Error("{} --> Null ExitGame Prefab", object().name());
    return;
  }
  // The key is tested before MayOpen, so the searches in there run only on a press.
  if (!Input::Exists() || !Input::Get().backPressed() || !MayOpen()) return;
  if (showAdaBeforeDialog) {
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition::ExitDialog, false);
  }
  SceneObject* dialog = Engine::Get().templates().Instantiate(exitGamePrefab);
  if (!dialog) {
    Log::Error("{}: no exit dialog template \"{}\"", Path(), exitGamePrefab);
    return;
  }
  dialog->SetName(kDialogName);
  exitGameInstance = Ref<SceneObject>(dialog);
}

}  // namespace tipper
