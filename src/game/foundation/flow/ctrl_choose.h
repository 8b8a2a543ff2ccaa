#pragma once

#include <vector>

#include "engine/core/component.h"

namespace tipper {

class SceneObject;

/// The choice among the three control layouts, stored under "CtrlType": the
/// settings panel marks the choice, the level's controls show the layout.
/// Every choice reaches every instance in the scene at once.
class CtrlChoose : public Component {
 public:
  static void Describe(Type<CtrlChoose>& type);
  static constexpr const char* kKey = "CtrlType";
  static constexpr const char* kNotification = "FreshCtrlType";
  static constexpr int kLayouts = 3;

  /// The stored choice; one outside 0 to 2 (or none) reads as 0.
  static int StoredChoice();
  void ToggleChooseControlType(bool isFirstStartGame);
  void Choose1() { Choose(0); }
  void Choose2() { Choose(1); }
  void Choose3() { Choose(2); }
  void Freash();
  void FreshCtrlType();

  std::vector<Ref<SceneObject>> yess;  ///< the check marks of the three choices
  Ref<SceneObject> firstSetControlType;
  Ref<SceneObject> hasSetControlType;
  int nowChoose = 0;
  std::vector<Ref<SceneObject>> controlTypes;

 protected:
  void OnStart() override;

 private:
  void Choose(int choice);
  static void ShowOnly(const std::vector<Ref<SceneObject>>& items, int index);
};

}  // namespace tipper
