/*
 * Keeps the game rule's loaderIsTriggerTruck flag in step with colliders tagged kShovelTag,
 * setting it on entry and clearing it on exit. An exit also calls ChangeToShow on the level UI,
 * but only while the loader is under control and its pit area reads exactly 0.
 */
#include "game/gameplay/machines/loader_trriger.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper {

void LoaderTrriger::Describe(Type<LoaderTrriger>&) {}

void LoaderTrriger::OnTriggerEnter(Collider& other) {
  if (other.object().tag() != kShovelTag) return;
  if (CarParkGameRule* rule = CarParkGameRule::single()) rule->loaderIsTriggerTruck = true;
}

void LoaderTrriger::OnTriggerExit(Collider& other) {
  if (other.object().tag() != kShovelTag) return;
  CarParkGameRule* rule = CarParkGameRule::single();
  if (!rule) return;
  rule->loaderIsTriggerTruck = false;
  DrivableCar* loader = rule->userLoader.get();
  // The flag is already cleared here, so a missing loader or UI skips only the UI change.
  if (!loader || !loader->canControl || !rule->uiCtrl) return;
  LoaderArea* shovel = loader->object().GetComponentInChildren<LoaderArea>(true);
  if (shovel && shovel->pitArea && shovel->pitArea->value == 0) rule->uiCtrl->ChangeToShow();
}

}  // namespace tipper
