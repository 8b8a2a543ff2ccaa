/*
 * Tracks which parking sensors are inside a trigger box, telling them by object name; ParkArea
 * reads the results each frame.
 */
#include "game/gameplay/missions/park_triger.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/gameplay/missions/level_triggers.h"

namespace tipper {

void ParkTriger::Describe(Type<ParkTriger>& type) {
  type.Field("hitCount", &ParkTriger::hitCount).Field("target", &ParkTriger::target);
}

void ParkTriger::OnTriggerEnter(Collider& other) {
  if (other.object().name() != TriggerNames::kParkCube) return;
  hitCount += 1;
  target = Ref<Transform>(&other.transform());
}

// The name test must match the one on entry, or hitCount would drift.
void ParkTriger::OnTriggerExit(Collider& other) {
  if (other.object().name() != TriggerNames::kParkCube) return;
  target = Ref<Transform>();
  hitCount -= 1;
}

}  // namespace tipper
