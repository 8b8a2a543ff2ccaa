/*
 * Loads scenes by name and decides when the swap happens. LoadScene and LoadSceneAsync only record
 * a request; the frame loop then calls StepAsync and ApplyPending, which pass ready requests to
 * Build. LoadNow goes to Build directly. Build makes a prototype from the JSON, clears the other
 * scenes unless the load is additive, copies the prototype's roots into a new scene and wakes
 * them. Listeners hear sceneStarting before the new scene exists and sceneLoaded after its objects
 * are awake.
 */
#include "engine/scene/scene_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/scene/assets.h"
#include "engine/scene/templates.h"

namespace tipper {

namespace {
std::string FileOfScene(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }
}  // namespace

SceneManager::SceneManager(const Assets& assets, Templates& templates)
    : assets_(assets), templates_(templates) {
  // A missing build list is accepted silently and leaves the list empty, so each index lookup
  // gives "" and each name lookup -1.
  if (std::optional<std::string> text = assets_.ReadText("scenes/build.json")) {
    if (std::optional<Json> list = Json::Parse(*text)) {
      for (size_t i = 0; i < list->size(); ++i) buildList_.push_back((*list)[i].AsString());
    } else {
      Log::Error("scenes/build.json is not JSON");
    }
  }
}

SceneManager::~SceneManager() = default;

bool SceneManager::Exists(std::string_view name) const {
  return !name.empty() && assets_.Exists(FileOfScene(name));
}

std::string SceneManager::NameOfBuildIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(buildList_.size())) return "";
  return buildList_[static_cast<size_t>(index)];
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string SceneManager::activeSceneName() const {
  Scene* scene = Runtime::Get().activeScene();
  return scene ? scene->name() : "";
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!Exists(name)) {
    Log::Error("Scene '{}' couldn't be loaded: it is not among the game's scenes", name);
    return false;
  }
  // There is one slot, so a second call in the same frame replaces the first.
  pending_ = std::string(name);
  pendingAdditive_ = false;
  hasPending_ = true;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  std::string name = NameOfBuildIndex(buildIndex);
  if (name.empty()) {
    Log::Error("Scene with build index {} couldn't be loaded", buildIndex);
    return false;
  }
  return LoadScene(name);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name, bool additive) {
  auto load = std::make_shared<SceneLoad>();
  load->name_ = std::string(name);
  load->additive_ = additive;
  if (!Exists(name)) {
    Log::Error("Scene '{}' couldn't be loaded: it is not among the game's scenes", name);
    // A failed load is returned already finished and is never queued, so callers waiting on
    // isDone() do not hang.
    load->done_ = true;
    load->progress_ = 1;
    return load;
  }
  loads_.push_back(load);
  return load;
}

void SceneManager::UnloadScene(std::string_view name) {
  Runtime& runtime = Runtime::Get();
  for (Scene* scene : runtime.scenes()) {
    // The kept scene is passed over even if its name matches, and only the first match is
    // unloaded.
    if (scene->name() == name && scene != &runtime.keptScene()) {
      runtime.UnloadScene(*scene);
      return;
    }
  }
}

Scene* SceneManager::LoadNow(std::string_view name, bool additive) {
  if (!Exists(name)) {
    Log::Error("Scene '{}' couldn't be loaded: it is not among the game's scenes", name);
    return nullptr;
  }
  return Build(name, additive);
}

Scene* SceneManager::Build(std::string_view name, bool additive) {
  Runtime& runtime = Runtime::Get();
  std::string file = FileOfScene(name);
  std::optional<std::string> text = assets_.ReadText(file);
  std::optional<Json> document = text ? Json::Parse(*text) : std::nullopt;
  // Checked before anything is unloaded, so an unreadable or malformed file leaves the running
  // scenes in place.
  if (!document || !document->IsObject()) {
    Log::Error("{}: {}", file, text ? "not a JSON object" : "cannot be read");
    return nullptr;
  }
  Scene* prototype = templates_.BuildScene(file, *document);

  // Both flags are set before the events are raised, so listeners can read them. An additive load
  // leaves keepsAssets_ as the last replacing scene set it.
  replacedOthers_ = !additive;
  if (!additive) {
    keepsAssets_ = (*document)["keepsAssets"].AsBool();
    for (Scene* scene : runtime.scenes()) {
      if (scene != &runtime.keptScene()) runtime.UnloadScene(*scene);
    }
    // A scene that replaces the others meets the physics steps at the same
    // moment of its first frames however long the last one ran, so a level
    // plays the same from the menus as when opened first.
    runtime.clock().RestartPhysicsSteps();
    sceneStarting.Raise(std::string(name));
  }
  Scene& scene = runtime.CreateScene(std::string(name), BuildIndexOf(name));
  // An added scene takes over as the active one only when there is none or the current one has no
  // roots.
  if (!additive || !runtime.activeScene() || runtime.activeScene()->roots().empty()) {
    runtime.SetActiveScene(&scene);
  }
  // Copy every root first, then wake them, so objects find each other in OnCreate.
  std::vector<const SceneObject*> originals(prototype->roots().begin(), prototype->roots().end());
  std::vector<SceneObject*> roots = CopyTrees(originals, nullptr, &scene);
  // Held as Ref because waking one root may destroy another; the test in the loop skips those that
  // are gone.
  std::vector<Ref<SceneObject>> alive(roots.begin(), roots.end());
  for (const Ref<SceneObject>& root : alive) {
    if (root && root->activeInHierarchy()) runtime.ActivateObject(*root);
  }
  sceneLoaded.Raise(std::string(name));
  return &scene;
}

void SceneManager::StepAsync() {
  for (auto& load : loads_) {
    if (load->done_) continue;
    // Stage 1 reads and builds the prototype; stage 2 waits for permission.
    if (load->stage_ == 0) {
      // Each stage takes one frame. A load requested from a frame hook shows 0.45 at the end of
      // that frame; the next frame brings it to stage 2, and ApplyPending can build it in that
      // same frame.
      load->progress_ = 0.45f;
      load->stage_ = 1;
    } else if (load->stage_ == 1) {
      std::string file = FileOfScene(load->name_);
      if (std::optional<std::string> text = assets_.ReadText(file)) {
        if (std::optional<Json> document = Json::Parse(*text)) {
          // The result is not kept, and a file that fails to read or parse is passed over silently
          // here; Build reads the file again and logs the failure.
          templates_.BuildScene(file, *document);
        }
      }
      // 0.9f is slightly below the double 0.9, so a caller comparing against the double would
      // never see it reached; the next float up is above both.
      load->progress_ = std::nextafter(0.9f, 1.0f);
      load->stage_ = 2;
    }
  }
}

void SceneManager::ApplyPending() {
  // Held loads become scenes once allowed; the frame has ended for everyone.
  std::vector<std::shared_ptr<SceneLoad>> loads = loads_;
  for (auto& load : loads) {
    if (load->done_ || load->stage_ < 2 || !load->allowSceneActivation) continue;
    Build(load->name_, load->additive_);
    load->progress_ = 1;
    // Marked done even if Build returned nullptr, so a broken scene is not retried every frame.
    load->done_ = true;
  }
  std::erase_if(loads_, [](const auto& load) { return load->done_; });

  if (hasPending_) {
    // The request is taken out before building, so a LoadScene call made while the new scene wakes
    // is kept for the next frame. Running after the held loads, this one also replaces any scene
    // they just added.
    hasPending_ = false;
    std::string name = std::move(pending_);
    Build(name, pendingAdditive_);
  }
}

}  // namespace tipper
