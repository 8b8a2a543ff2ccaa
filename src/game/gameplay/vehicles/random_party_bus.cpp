/*
 * On creation, picks a random body paint and, separately, a random tyre, and loads their pictures
 * into the two materials. The body picture also depends on the game rule's truck number, 0 when
 * there is no rule. A DrivableCar on the same object then gets fixed steering and speed limits.
 */
#include "game/gameplay/vehicles/random_party_bus.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/texture.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper {

namespace {

void Paint(const MaterialRef& material, const std::string& picture) {
  if (!material) return;
  material->SetMainTexture(Texture::Load(picture + ".png"));
}

}  // namespace

void RandomPartyBus::Describe(Type<RandomPartyBus>& type) {
  type.Field("body", &RandomPartyBus::body)
      .Field("wheel", &RandomPartyBus::wheel)
      .Field("CarName", &RandomPartyBus::CarName)
      .Field("borads", &RandomPartyBus::borads)
      .Field("boradHolders", &RandomPartyBus::boradHolders)
      .Field("boradItems", &RandomPartyBus::boradItems)
      .Field("lan", &RandomPartyBus::lan);
}

std::string RandomPartyBus::BodyPicture(int truckNum, int paint) {
  return fmt::format("CarTex/truck_0{}_0{}", truckNum, paint);
}

std::string RandomPartyBus::WheelPicture(int tyre) {
  return fmt::format("CarTex/truck_wheel0{}", tyre);
}

void RandomPartyBus::OnCreate() {
  const CarParkGameRule* rule = CarParkGameRule::single();
  const int truckNum = rule ? rule->truckNum : 0;
  Random& random = Runtime::Get().random();
  // The upper end of Range is left out, hence the + 1 to reach paint 4. Truck 2 with paint 3 gives
  // "CarTex/truck_02_03", and Paint adds the ".png".
  Paint(body, BodyPicture(truckNum, random.Range(1, kPaints + 1)));
  Paint(wheel, WheelPicture(random.Range(1, kPaints + 1)));
  if (auto* car = GetComponent<DrivableCar>()) {
    // Set at creation, because the car takes its low-speed lock from `steerAngle` when it starts.
    car->steerAngle = kSteerAngle;
    car->maxspeed = kMaxSpeed;
  }
}

}  // namespace tipper
