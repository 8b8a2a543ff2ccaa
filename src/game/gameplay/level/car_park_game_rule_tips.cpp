/*
 * Shows numbered tips for a level after a delay and hands tip button notifications on to the HUD
 * by name. A tip passes through a scheduled call, a check of the game's state at that later
 * moment, and a per-level list of flags.
 */
#include "game/gameplay/level/car_park_game_rule.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "engine/tween/tweens.h"
#include "game/gameplay/level/car_park_game_rule_common.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"

namespace tipper {

namespace {
using namespace car_park;
}  // namespace

// The tips of the first two levels, each shown once.

void CarParkGameRule::ShowLevelTip(int targetLevel, int index, float delay) {
  Tweens::DelayedCall(*this, delay,
                      [this, targetLevel, index] { DoShowLevelTip(targetLevel, index); });
}

void CarParkGameRule::DoShowLevelTip(int targetLevel, int index) {
  // The state is tested when the delay ends, since the level may have ended, paused or changed
  // meanwhile. Leaving here keeps the flag clear, so the tip can be asked for again.
  if (hasWin || isFail || TimeManager::scale() == 0 || targetLevel != level()) return;
  std::vector<bool>* flags = targetLevel == kFirstTipLevel    ? &hasShowLevelOneTipList
                             : targetLevel == kSecondTipLevel ? &hasShowLevelTwoTipList
                                                              : nullptr;
  // Indexes count from 1: a list of three flags takes 1 to 3 and uses slots 0 to 2.
  if (!flags || index < 1 || index > static_cast<int>(flags->size())) return;
  std::vector<bool>::reference shown = (*flags)[static_cast<size_t>(index - 1)];
  if (shown) return;
  // Set before the template is looked up, so a missing one is logged once rather than on each
  // request.
  shown = true;
  std::string name = "LevelTip" + std::to_string(targetLevel) + "_" + std::to_string(index);
  Log::Info("Show {}", name);
  if (SceneObject* tip = Engine::Get().templates().Instantiate(name)) {
    tip->SetName(name);
  } else {
    Log::Error("{}: no tip template \"{}\"; skipped", Path(), name);
  }
}

void CarParkGameRule::OnTipButtonClick(NotificationCenter::Notification& note) {
  if (uiCtrl) uiCtrl->OnTriggerTipEvent(note.name);
}

}  // namespace tipper
