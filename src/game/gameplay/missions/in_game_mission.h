#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace tipper {

/// The level's navigation targets and mission counters. Mission nodes add the
/// place to reach next and take it out when done; the mission arrow points at
/// the nearest; the HUD shows the counters.
class InGameMission : public Component {
 public:
  static void Describe(Type<InGameMission>& type);

  /// The target of the list nearest to `self` in x and z; the first listed
  /// wins a tie. Null for an empty list or a missing `self`; gone entries are skipped.
  Transform* GetNearestTarget(const Transform* self, bool isother) const;
  /// Distance in x and z, the height ignored.
  static float GetTwoTargetDistance(const Transform& a, const Transform& b);

  /// Appends; a transform may stand in the list more than once.
  void AddMainTarget(Transform& target);
  /// Takes out the first occurrence, if any.
  void RemoveMainTarget(const Transform& target);

  std::vector<Ref<Transform>> mainTarget;
  std::vector<Ref<Transform>> othertarget;  ///< set in the scene only
  int allMissionNumber = 0;                 ///< clearing missions of the level
  int nowmMissionNumber = 0;                ///< clearing missions finished
  int nowstoneMissionNumber = 0;            ///< stone missions of the level
  int allStoneMissionNumber = 0;            ///< stones delivered
};

}  // namespace tipper
