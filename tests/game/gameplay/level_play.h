#pragma once

#include "engine/canvas/selectable.h"
#include "game/gameplay/level/car_park_game_rule.h"

namespace tipper::testing_support {

/// What a player does at a dump point: taps Unload once it shows.
inline void TapUnloadWhenShown(CarParkGameRule& rule) {
  if (rule.unloadBtn && rule.unloadBtn->object().activeInHierarchy() &&
      rule.unloadBtn->IsInteractable()) {
    rule.PressUnloadBtn();
  }
}

}  // namespace tipper::testing_support
