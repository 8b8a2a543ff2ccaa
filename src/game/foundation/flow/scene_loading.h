#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "engine/scene/scene_manager.h"
#include "game/ui/widgets/drop_down_item.h"

namespace tipper {

/// The scene names a developer switcher offers.
class SceneLoadingList : public Component {
 public:
  static void Describe(Type<SceneLoadingList>& type);
  std::vector<std::string> sceneList;
};

/// A developer panel for test scenes: switches scenes from drop-downs, reloads
/// the active one, quits, and shows a load's progress. Apart from the
/// player's scene changes.
class SceneLoading : public Component {
 public:
  static void Describe(Type<SceneLoading>& type);
  /// Seconds of real time a held load waits before it may activate.
  static constexpr float kActivationDelay = 1;

  static std::string GetCurrentSceneName();
  void Reload();
  /// An empty name loads the first scene of the build.
  void LoadScene(const std::string& sceneName);
  void QuitGame();
  void ApplicationLoadLevel(const std::string& sceneName, bool isAsync);
  void ApplicationLoadLevel(int buildIndex, bool isAsync);

  /// Shown during a load; its presence also makes loads asynchronous.
  Ref<SceneObject> loadingProcessInfoRoot;
  Ref<Text> loadingPercentText;
  Ref<UiImage> loadingSprite;
  Ref<SceneLoadingList> sceneListPrefa;
  std::vector<Ref<DropDownItem>> changeButton;

  /// Fills the drop-downs once the scene stands, so they measure laid-out rectangles.
  void OnStart() override;
  void OnFrame() override;

 private:
  Routine AllowActivation(std::shared_ptr<SceneLoad> load);

  std::shared_ptr<SceneLoad> loadingAsync;
};

}  // namespace tipper
