/*
 * Swings the crank and shovel joints by giving them a direction and taking it away again after
 * DoTime. GoDown and GoUp set the directions, switch the snow clearer and schedule the matching
 * reset. A pair of flags records which of the two came last, so that a reset left over from the
 * other one does nothing.
 */
#include "game/gameplay/machines/loader_auto_load.h"

#include "engine/core/object.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/machines/rotation_item.h"
#include "game/gameplay/machines/snow_clearer.h"

namespace tipper {

void LoaderAutoLoad::Describe(Type<LoaderAutoLoad>& type) {
  type.Field("snowClearer", &LoaderAutoLoad::snowClearer)
      .Field("crankRotationItems", &LoaderAutoLoad::crankRotationItems)
      .Field("shovelRotationItems", &LoaderAutoLoad::shovelRotationItems)
      .Field("downSpeed", &LoaderAutoLoad::downSpeed)
      .Field("DoTime", &LoaderAutoLoad::DoTime)
      .Operation("GoDown", &LoaderAutoLoad::GoDown)
      .Operation("GoUp", &LoaderAutoLoad::GoUp)
      .Operation("ResetState_Down", &LoaderAutoLoad::ResetState_Down)
      .Operation("ResetState_Up", &LoaderAutoLoad::ResetState_Up);
}

// Enabling can happen many times, but the observer is added once, so one notification does not
// arrive twice.
void LoaderAutoLoad::OnEnable() {
  if (registered_) return;
  registered_ = true;
  NotificationCenter::DefaultCenter().AddObserver(*this, "GoUp");
}

void LoaderAutoLoad::Drive(int crank, int shovel) {
  for (const Ref<RotationItem>& joint : crankRotationItems) {
    if (joint) joint->actionDirection = crank;
  }
  for (const Ref<RotationItem>& joint : shovelRotationItems) {
    if (joint) joint->actionDirection = shovel;
  }
}

void LoaderAutoLoad::GoDown() {
  int speed = static_cast<int>(downSpeed);
  // With a downSpeed of 20.9 the cranks get 20 and the shovels -20; GoUp gives both -20.
  Drive(speed, -speed);
  resetStateFlag_Down = true;
  resetStateFlag_Up = false;
  if (snowClearer) snowClearer->ToggleClearer(true);
  Invoke("ResetState_Down", DoTime);
}

void LoaderAutoLoad::GoUp() {
  int speed = static_cast<int>(downSpeed);
  Drive(-speed, -speed);
  // If GoUp comes 1 second after GoDown with a DoTime of 3, the older reset fires at 3 seconds and
  // finds its flag off, and the joints stop at 4.
  resetStateFlag_Down = false;
  resetStateFlag_Up = true;
  if (snowClearer) snowClearer->ToggleClearer(false);
  Invoke("ResetState_Up", DoTime);
}

void LoaderAutoLoad::ResetState_Down() {
  if (resetStateFlag_Down) Drive(0, 0);
}

void LoaderAutoLoad::ResetState_Up() {
  if (resetStateFlag_Up) Drive(0, 0);
}

}  // namespace tipper
