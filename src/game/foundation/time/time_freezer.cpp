/*
 * Ties a freeze lock in the time manager to a component's enable and disable hooks, with the
 * component's own object as the holder. Each hook runs its own check, an always flag or a keyword
 * in the active scene's name, and passes on to TimeManager. The scene is looked up anew on
 * release, so the outcome depends on the scene active at that moment.
 */
#include "game/foundation/time/time_freezer.h"

#include <cctype>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/foundation/time/time_manager.h"

namespace tipper {

namespace {

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void TimeFreezer::Describe(Type<TimeFreezer>& type) {
  type.Field("alwaysFreeze", &TimeFreezer::alwaysFreeze)
      .Field("alwaysUnFreeze", &TimeFreezer::alwaysUnFreeze)
      .Field("freezeTimeSceneKeywords", &TimeFreezer::freezeTimeSceneKeywords)
      .Operation("FreezeTime", static_cast<void (TimeFreezer::*)()>(&TimeFreezer::FreezeTime))
      .Operation("UnFreezeTime", static_cast<void (TimeFreezer::*)()>(&TimeFreezer::UnFreezeTime));
}

void TimeFreezer::CheckFreezeTime() {
  if (alwaysFreeze || CheckSceneKeywords()) FreezeTime();
}

void TimeFreezer::CheckUnFreezeTime() {
  // alwaysFreeze has no say here: with that flag alone and no matching keyword, disabling leaves
  // the lock held.
  if (alwaysUnFreeze || CheckSceneKeywords()) UnFreezeTime();
}

bool TimeFreezer::CheckSceneKeywords() const {
  const Scene* scene = Runtime::Get().activeScene();
  if (!scene) return false;
  // Both sides are upper-cased, so the keyword "boss" matches a scene named "Level2_Boss".
  std::string sceneName = UpperCase(scene->name());
  for (const std::string& keyword : freezeTimeSceneKeywords) {
    // An empty keyword would match every scene: an authoring slip, not a wish.
    if (!keyword.empty() && sceneName.find(UpperCase(keyword)) != std::string::npos) return true;
  }
  return false;
}

void TimeFreezer::FreezeTime() { FreezeTime(object()); }

void TimeFreezer::UnFreezeTime() { UnFreezeTime(object()); }

void TimeFreezer::FreezeTime(SceneObject& item) { TimeManager::FreezeTime(item); }

void TimeFreezer::UnFreezeTime(SceneObject& item) { TimeManager::UnFreezeTime(item); }

}  // namespace tipper
