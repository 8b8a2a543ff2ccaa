/*
 * Switches scenes by name or by build index and shows the progress. OnStart fills the drop-downs
 * and routes a pick to LoadScene; that and Reload end in one of the ApplicationLoadLevel
 * overloads. Whether loadingProcessInfoRoot is set decides the mode: with it, a load is
 * asynchronous, held for a while by AllowActivation and drawn by OnFrame; without it, the scene is
 * loaded directly.
 */
#include "game/foundation/flow/scene_loading.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"

namespace tipper {

namespace {
const char* BoolText(bool flag) { return flag ? "True" : "False"; }
}  // namespace

void SceneLoadingList::Describe(Type<SceneLoadingList>& type) {
  type.Field("sceneList", &SceneLoadingList::sceneList);
}

void SceneLoading::Describe(Type<SceneLoading>& type) {
  type.Field("loadingProcessInfoRoot", &SceneLoading::loadingProcessInfoRoot)
      .Field("loadingPercentText", &SceneLoading::loadingPercentText)
      .Field("loadingSprite", &SceneLoading::loadingSprite)
      .Field("sceneListPrefa", &SceneLoading::sceneListPrefa)
      .Field("changeButton", &SceneLoading::changeButton)
      .Operation("Reload", &SceneLoading::Reload)
      .Operation("LoadScene", &SceneLoading::LoadScene)
      .Operation("QuitGame", &SceneLoading::QuitGame);
}

// Gives an empty name when there is no engine; OnStart then looks for another source, and the load
// by name does nothing.
std::string SceneLoading::GetCurrentSceneName() {
  return Engine::Exists() ? Engine::Get().scenes().activeSceneName() : std::string();
}

void SceneLoading::OnStart() {
  if (sceneListPrefa) {
    std::string current = GetCurrentSceneName();
    // With no active scene name, the scene that holds this object's root supplies the current
    // entry for the drop-downs.
    if (current.empty() && object().root().scene()) current = object().root().scene()->name();
    DropDownItem::Init(sceneListPrefa->sceneList, current, changeButton);
    DropDownItem::AddListener(
        [this](DropDownItem* item) {
          if (item) LoadScene(item->Value());
        },
        changeButton, *this);
  }
  if (loadingSprite) loadingSprite->SetFillAmount(0);
}

void SceneLoading::Reload() {
  // An empty name loads nothing here, unlike in LoadScene, because the overload taking a name
  // returns on it.
  ApplicationLoadLevel(GetCurrentSceneName(), static_cast<bool>(loadingProcessInfoRoot));
}

void SceneLoading::LoadScene(const std::string& sceneName) {
  const bool async = static_cast<bool>(loadingProcessInfoRoot);
  if (sceneName.empty()) {
    // The literal 0 selects the overload that takes a build index.
    ApplicationLoadLevel(0, async);
  } else {
    ApplicationLoadLevel(sceneName, async);
  }
}

void SceneLoading::QuitGame() {
  if (Input::Exists()) Input::Get().RequestQuit();
}

void SceneLoading::ApplicationLoadLevel(const std::string& sceneName, bool isAsync) {
  Log::Error("ApplicationLoadLevel -> name:{} -> isAsync:{}-> Time {}", sceneName,
             BoolText(isAsync), Time::realtimeSinceStartup());
  if (!Engine::Exists() || sceneName.empty()) return;
  SceneManager& scenes = Engine::Get().scenes();
  if (!isAsync) {
    scenes.LoadScene(sceneName);
    return;
  }
  loadingAsync = scenes.LoadSceneAsync(sceneName);
  if (!loadingAsync) return;
  // Holds the finished load back until AllowActivation releases it, so even a quick load leaves
  // the progress panel up for about kActivationDelay.
  loadingAsync->allowSceneActivation = false;
  StartRoutine(AllowActivation(loadingAsync));
}

void SceneLoading::ApplicationLoadLevel(int buildIndex, bool isAsync) {
  Log::Error("ApplicationLoadLevel -> index{} -> isAsync{} Time {}", buildIndex, BoolText(isAsync),
             Time::realtimeSinceStartup());
  if (!Engine::Exists()) return;
  // Looked up first for two reasons: an empty name reveals an index with no scene, and the
  // asynchronous load takes a name, not an index.
  const std::string name = Engine::Get().scenes().NameOfBuildIndex(buildIndex);
  if (name.empty()) {
    Log::Error("no scene at build index {}", buildIndex);
    return;
  }
  SceneManager& scenes = Engine::Get().scenes();
  if (!isAsync) {
    scenes.LoadScene(buildIndex);
    return;
  }
  loadingAsync = scenes.LoadSceneAsync(name);
  if (!loadingAsync) return;
  loadingAsync->allowSceneActivation = false;
  StartRoutine(AllowActivation(loadingAsync));
}

// Takes the pointer by value, so the coroutine keeps its own share of the load. If a newer load
// replaces loadingAsync during the wait, this routine still releases the one it was started for,
// which would otherwise stay held.
Routine SceneLoading::AllowActivation(std::shared_ptr<SceneLoad> load) {
  co_await RealSeconds(kActivationDelay);
  if (load) load->allowSceneActivation = true;
}

void SceneLoading::OnFrame() {
  if (!loadingProcessInfoRoot) return;
  // No load and a finished load are treated alike: the fill goes to 0, the text is emptied and the
  // panel is hidden.
  const bool loading = loadingAsync && !loadingAsync->isDone();
  const float progress = loading ? loadingAsync->progress() : 0;
  if (loadingSprite) loadingSprite->SetFillAmount(progress);
  if (loadingPercentText) {
    // A progress of 0.456 reads as "45.60%".
    loadingPercentText->SetText(loading ? fmt::format("{:.2f}%", progress * 100) : std::string());
  }
  // Calls SetActive only when the state differs, not on every frame.
  if (loadingProcessInfoRoot->activeSelf() != loading) loadingProcessInfoRoot->SetActive(loading);
}

}  // namespace tipper
