/*
 * Keeps the level's list of places to reach and answers which one is nearest on the ground plane.
 * Nodes add and remove their own transforms, and a query scans the chosen list afresh, so no order
 * or cached result has to be maintained.
 */
#include "game/gameplay/missions/in_game_mission.h"

#include <algorithm>
#include <cmath>

namespace tipper {

void InGameMission::Describe(Type<InGameMission>& type) {
  type.Field("mainTarget", &InGameMission::mainTarget)
      .Field("othertarget", &InGameMission::othertarget)
      .Field("allMissionNumber", &InGameMission::allMissionNumber)
      .Field("nowmMissionNumber", &InGameMission::nowmMissionNumber)
      .Field("nowstoneMissionNumber", &InGameMission::nowstoneMissionNumber)
      .Field("allStoneMissionNumber", &InGameMission::allStoneMissionNumber);
}

float InGameMission::GetTwoTargetDistance(const Transform& a, const Transform& b) {
  // Points (0, 10, 0) and (3, 0, 4) are 5 apart: the 10 of height does not count.
  Vec3 d = a.position() - b.position();
  return std::sqrt(d.x * d.x + d.z * d.z);
}

Transform* InGameMission::GetNearestTarget(const Transform* self, bool isother) const {
  if (!self) return nullptr;
  const std::vector<Ref<Transform>>& list = isother ? othertarget : mainTarget;
  Transform* nearest = nullptr;
  float best = 0;
  for (const Ref<Transform>& entry : list) {
    if (!entry) continue;
    float distance = GetTwoTargetDistance(*self, *entry);
    // The first live entry is taken whatever its distance, so the initial best of 0 is not
    // compared. Distances 5, 3, 3 give the second entry.
    if (!nearest || distance < best) {
      nearest = entry.get();
      best = distance;
    }
  }
  return nearest;
}

void InGameMission::AddMainTarget(Transform& target) { mainTarget.emplace_back(&target); }

void InGameMission::RemoveMainTarget(const Transform& target) {
  // Matches by address, not by position, so two targets at the same place stay distinct.
  auto found =
      std::find_if(mainTarget.begin(), mainTarget.end(),
                   [&target](const Ref<Transform>& entry) { return entry.get() == &target; });
  if (found != mainTarget.end()) mainTarget.erase(found);
}

}  // namespace tipper
