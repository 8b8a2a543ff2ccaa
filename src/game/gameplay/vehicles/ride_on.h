#pragma once

#include "engine/core/component.h"

namespace tipper {

/// Lets the player get into a ride-on vehicle with V and out with C, behind a
/// screen fade that calls "DoRide" or "DoUnRide" at full black.
class GoUpTriger : public Component {
 public:
  static void Describe(Type<GoUpTriger>& type);

  static constexpr float kFadeSeconds = 1;
  static constexpr float kBlackSeconds = 0.5f;

  Ref<SceneObject> car;

  void DoRide();
  void DoUnRide();

 private:
  void OnFrame() override;
  void Post(const char* name);
};

/// The same, on the vehicle's own trigger: while any collider is inside it,
/// `havePeople` is set.
class RideTriger : public GoUpTriger {
 public:
  static void Describe(Type<RideTriger>& type);

  bool havePeople = false;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// A marker of a ride-on vehicle's goal; it does nothing itself.
class MotorMissionPoint : public Component {
 public:
  static void Describe(Type<MotorMissionPoint>&) {}
};

}  // namespace tipper
