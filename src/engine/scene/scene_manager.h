#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace tipper {

class Assets;
class Scene;
class Templates;

/// An asynchronous scene load. Held loads stop at 0.9 until allowed to
/// activate; `progress` is then a hair above 0.9, so `progress >= 0.9` holds
/// however the caller compares.
class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  bool additive_ = false;
  float progress_ = 0;
  bool done_ = false;
  int stage_ = 0;
};

/// Scenes by name: assets/scenes/NAME.json; the build order is
/// assets/scenes/build.json (index 0 is the splash).
class SceneManager {
 public:
  SceneManager(const Assets& assets, Templates& templates);
  ~SceneManager();

  /// A plain load swaps at the end of the frame, after the caller returns.
  /// Returns false (logging why) for a scene that does not exist.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  /// Builds over the next frames while the game runs.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name, bool additive = false);
  void UnloadScene(std::string_view name);

  /// Loads at once, for the workbench and tests.
  Scene* LoadNow(std::string_view name, bool additive = false);

  bool Exists(std::string_view name) const;
  std::string activeSceneName() const;
  std::string NameOfBuildIndex(int index) const;
  int BuildIndexOf(std::string_view name) const;

  /// Whether the scene loaded last replaced the others (was not added to them).
  bool replacedOthers() const { return replacedOthers_; }
  /// Whether the last scene that replaced the others is a passage between two
  /// scenes (its file says "keepsAssets": true): the assets the scene before
  /// used stay loaded for the scene after.
  bool keepsAssets() const { return keepsAssets_; }

  /// Raised after a scene has been loaded and its objects created.
  Event<std::string> sceneLoaded;
  /// Raised when a scene that replaces the others is about to be built, once
  /// they are gone.
  Event<std::string> sceneStarting;

  /// The frame loop calls these.
  void StepAsync();
  void ApplyPending();

 private:
  Scene* Build(std::string_view name, bool additive);

  const Assets& assets_;
  Templates& templates_;
  std::vector<std::string> buildList_;
  std::string pending_;
  bool pendingAdditive_ = false;
  bool hasPending_ = false;
  bool replacedOthers_ = false;
  bool keepsAssets_ = false;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
};

}  // namespace tipper
