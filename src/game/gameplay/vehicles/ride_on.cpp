#include "game/gameplay/vehicles/ride_on.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "game/foundation/flow/fade_effect.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/vehicles/vehicle_controller.h"

namespace tipper {

void RideTriger::Describe(Type<RideTriger>& type) {
  type.Field("car", &RideTriger::car, Required)
      .Field("havePeople", &RideTriger::havePeople)
      .Operation("DoRide", &RideTriger::DoRide)
      .Operation("DoUnRide", &RideTriger::DoUnRide);
}

void RideTriger::OnFrame() {
  const Input& input = Input::Get();
  const char* method = input.GetKeyDown("V")   ? "DoRide"
                       : input.GetKeyDown("C") ? "DoUnRide"
                                               : nullptr;
  if (!method) return;
  FadeEffect::DoFade(kFadeSeconds, &object(), method, kBlackSeconds);
  if (Audio::Exists()) Audio::Get().PlaySound("Ride");
}

void RideTriger::DoRide() {
  VehicleController* vehicle = car ? car->GetComponent<VehicleController>() : nullptr;
  if (!vehicle) {
    Log::Error("{}: no VehicleController on the car", Path());
    return;
  }
  vehicle->isCanUse = true;
  Post("RideCar");
}

void RideTriger::DoUnRide() {
  if (VehicleController* vehicle = car ? car->GetComponent<VehicleController>() : nullptr) {
    vehicle->isCanUse = false;
  }
  Post("UnRideCar");
}

void RideTriger::Post(const char* name) {
  NotificationCenter::Notification::Data data;
  data["RideCar"] = Ref<RideTriger>(this);
  NotificationCenter::DefaultCenter().PostNotification(this, name, std::move(data));
}

void RideTriger::OnTriggerEnter(Collider&) { havePeople = true; }

void RideTriger::OnTriggerExit(Collider&) { havePeople = false; }

}  // namespace tipper
