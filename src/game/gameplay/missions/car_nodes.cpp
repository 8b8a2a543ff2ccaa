/*
 * Two mission nodes that act on the level's vehicles: one moves a vehicle to the node's pose, the
 * other switches which vehicle is driven. Both schedule the work from MissionStart with a short
 * Invoke and call MissionComplete at its end. They complete even when the rule is missing, so the
 * mission does not stall there.
 */
#include "game/gameplay/missions/car_nodes.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/foundation/flow/fade_effect.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper {

void SetCarPositionNode::Describe(Type<SetCarPositionNode>& type) {
  type.Base<MissionNode>()
      .Field("view", &SetCarPositionNode::view)
      .Field("isLoader", &SetCarPositionNode::isLoader)
      .Operation("SetCarPosition", &SetCarPositionNode::SetCarPosition);
}

void SetCarPositionNode::GetExData() {
  MissionNode::GetExData();
  // The name must equal the one given to Field in Describe, because stored values are matched to
  // fields by name.
  RegisterValue(isLoader, "isLoader");
}

void SetCarPositionNode::OnFirstEnable() {
  // Init has to come before start, as it hides the authoring marker and prepares the base node.
  MissionInit();
  MissionStart();
}

void SetCarPositionNode::MissionInit() {
  if (view) view->SetActive(false);
  MissionNode::MissionInit();
}

void SetCarPositionNode::MissionStart() {
  MissionNode::MissionStart();
  Invoke("SetCarPosition", kPlaceDelay);
}

void SetCarPositionNode::SetCarPosition() {
  CarParkGameRule* rule = Rule("place a vehicle");
  // A missing rule and a missing vehicle both end as a null car and share the error branch below.
  DrivableCar* car = !rule ? nullptr : isLoader ? rule->userLoader.get() : rule->userCar.get();
  if (car) {
    car->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  } else {
    Log::Error("{}: the level has no {} to place; skipped", Path(), isLoader ? "loader" : "truck");
  }
  MissionComplete();
}

void ChangeVehicle::Describe(Type<ChangeVehicle>& type) {
  type.Base<MissionNode>()
      .Field("changeToTruck", &ChangeVehicle::changeToTruck)
      .Operation("DoChange", &ChangeVehicle::DoChange);
}

void ChangeVehicle::GetExData() {
  MissionNode::GetExData();
  RegisterValue(changeToTruck, "changeToTruck");
}

void ChangeVehicle::MissionStart() {
  MissionNode::MissionStart();
  Invoke("DoChange", kChangeDelay);
}

void ChangeVehicle::DoChange() {
  if (CarParkGameRule* rule = Rule("change vehicles")) {
    if (changeToTruck) {
      FadeEffect::DoFade(kFadeSeconds, nullptr, "", kFadeSeconds);
      rule->ChangeToTruck();
    } else {
      rule->ChangeToLoader();
    }
  }
  MissionComplete();
}

}  // namespace tipper
