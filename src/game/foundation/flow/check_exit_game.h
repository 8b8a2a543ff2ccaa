#pragma once

#include <string>

#include "engine/core/component.h"

namespace tipper {

/// The back key of a scene: opens the exit dialog, once, unless the scene is
/// a loading screen or a promotion window has the key.
class CheckExitGame : public Component {
 public:
  static void Describe(Type<CheckExitGame>& type);
  static constexpr const char* kDialogName = "ExitGame";

  /// Whether the back key may open the dialog now.
  bool MayOpen() const;

  bool showAdaBeforeDialog = true;
  std::string exitGamePrefab;  ///< template path of the dialog
  Ref<SceneObject> exitGameInstance;

 private:
  void OnFrame() override;
};

}  // namespace tipper
