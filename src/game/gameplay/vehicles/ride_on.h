#pragma once

#include "engine/core/component.h"

namespace tipper {

/// Lets the player get into a ride-on vehicle with V and out with C, behind a
/// screen fade. While any collider is inside its trigger, `havePeople` is set.
class RideTriger : public Component {
 public:
  static void Describe(Type<RideTriger>& type);

  static constexpr float kFadeSeconds = 1;
  static constexpr float kBlackSeconds = 0.5f;

  Ref<SceneObject> car;
  bool havePeople = false;

  void DoRide();
  void DoUnRide();

 private:
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void Post(const char* name);
};

/// A marker of a ride-on vehicle's goal; it does nothing itself.
class MotorMissionPoint : public Component {
 public:
  static void Describe(Type<MotorMissionPoint>&) {}
};

}  // namespace tipper
