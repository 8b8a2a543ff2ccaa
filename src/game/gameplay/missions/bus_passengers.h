#pragma once

#include <vector>

#include "engine/core/component.h"

namespace tipper {

class DancePeople;

/// The walk path a bus carries on its parking sensor: from the kerb side to
/// the door; the last point is inside the door.
class BusRoadInfo : public Component {
 public:
  static void Describe(Type<BusRoadInfo>& type);

  std::vector<Ref<Transform>> list;
};

/// A bus stop, on the object of its park area: when the bus has parked the
/// passengers walk aboard one every two seconds; the last one in ends the stop.
class BusParkMission : public Component {
 public:
  static void Describe(Type<BusParkMission>& type);
  static constexpr int kLeastThinned = 3, kMostThinned = 4;  ///< passengers sent home at start
  static constexpr float kBoardingInterval = 2;              ///< seconds of game time

  void ParkOK(SceneObject* obj);
  void NextPeople();

  std::vector<Ref<DancePeople>> list;
  Ref<BusRoadInfo> info;
  int nowindex = 0;
  bool detect = false;

 private:
  void OnStart() override;
  void OnFrame() override;
  void SendWalking(int index);
};

/// One passenger: dances while waiting, then walks the bus's path and vanishes inside.
class DancePeople : public Component {
 public:
  static void Describe(Type<DancePeople>& type);
  static constexpr float kWalkSpeed = 1;      ///< m/s
  static constexpr float kClimbSpeed = 0.5f;  ///< m/s up the bus steps
  static constexpr float kTurnSpeed = 300;    ///< degrees a second
  static constexpr float kReached = 0.3f;     ///< metres, in x and z

  void WalkToTarget(const std::vector<Ref<Transform>>& points);
  void PlayDance();
  void SetSpeed();

  std::vector<Ref<Transform>> walkPoints;
  int nowPoint = 0;
  bool walkToTarget = false;

 private:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace tipper
