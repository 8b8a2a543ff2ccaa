/*
 * Turns a press of V or C into a screen fade that calls DoRide or DoUnRide on this object. Those
 * two switch the car's VehicleController on or off through `isCanUse` and then post a notification
 * carrying this component.
 */
#include "game/gameplay/vehicles/ride_on.h"

#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "game/foundation/flow/fade_effect.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/vehicles/vehicle_controller.h"

namespace tipper {

void GoUpTriger::Describe(Type<GoUpTriger>& type) {
  type.Field("car", &GoUpTriger::car, Required)
      .Operation("DoRide", &GoUpTriger::DoRide)
      .Operation("DoUnRide", &GoUpTriger::DoUnRide);
}

void RideTriger::Describe(Type<RideTriger>& type) {
  type.Base<GoUpTriger>().Field("havePeople", &RideTriger::havePeople);
}

void GoUpTriger::OnFrame() {
  const Input& input = Input::Get();
  // Both keys in one frame ask twice; the fade already running ignores the second.
  for (auto [key, method] : {std::pair{"V", "DoRide"}, std::pair{"C", "DoUnRide"}}) {
    if (!input.GetKeyDown(key)) continue;
    // The fade gets the method by name, so the strings above must match the operations registered
    // in Describe.
    FadeEffect::DoFade(kFadeSeconds, &object(), method, kBlackSeconds);
    if (Audio::Exists()) Audio::Get().PlaySound("Ride");
  }
}

void GoUpTriger::DoRide() {
  VehicleController* vehicle = car ? car->GetComponent<VehicleController>() : nullptr;
  // Returning here also skips the notification, so "RideCar" is posted only once the vehicle has
  // been switched on.
  if (!vehicle) {
    Log::Error("{}: no VehicleController on the car", Path());
    return;
  }
  vehicle->isCanUse = true;
  Post("RideCar");
}

void GoUpTriger::DoUnRide() {
  if (VehicleController* vehicle = car ? car->GetComponent<VehicleController>() : nullptr) {
    vehicle->isCanUse = false;
  }
  // Posted even when no vehicle was found, unlike "RideCar".
  Post("UnRideCar");
}

void GoUpTriger::Post(const char* name) {
  NotificationCenter::Notification::Data data;
  // The key is "RideCar" for both notifications, so a listener finds the sender in the same place
  // whether the player got in or out.
  data["RideCar"] = Ref<GoUpTriger>(this);
  NotificationCenter::DefaultCenter().PostNotification(this, name, std::move(data));
}

void RideTriger::OnTriggerEnter(Collider&) { havePeople = true; }

void RideTriger::OnTriggerExit(Collider&) { havePeople = false; }

}  // namespace tipper
