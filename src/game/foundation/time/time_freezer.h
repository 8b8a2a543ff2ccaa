#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace tipper {

class SceneObject;

/// Holds a freeze lock of the time manager for its object while it is enabled:
/// always, or only in scenes whose name holds one of its keywords (letter case
/// ignored).
class TimeFreezer : public Component {
 public:
  static void Describe(Type<TimeFreezer>& type);

  /// Takes the lock when enabled if alwaysFreeze or the keywords match.
  void CheckFreezeTime();
  /// Releases it when disabled if alwaysUnFreeze or the keywords match.
  void CheckUnFreezeTime();
  /// Whether the active scene's name contains a keyword; empty ones never match.
  bool CheckSceneKeywords() const;

  void FreezeTime();
  void UnFreezeTime();
  static void FreezeTime(SceneObject& item);
  static void UnFreezeTime(SceneObject& item);

  bool alwaysFreeze = false;
  bool alwaysUnFreeze = false;
  std::vector<std::string> freezeTimeSceneKeywords;

 private:
  void OnEnable() override { CheckFreezeTime(); }
  void OnDisable() override { CheckUnFreezeTime(); }
};

}  // namespace tipper
