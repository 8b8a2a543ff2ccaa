/*
 * Colours a vehicle's body and wheel materials from the record found under CarName, once on
 * creation and again on notification. The full refresh uses the record's current paint and wheel,
 * and also tunes the DrivableCar if the object has one. The two Temp refreshes each recolour one
 * material from the record's temporary item. All of them do nothing while canFresh is off or when
 * no record is found.
 */
#include "game/progression/garage/party_bus.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/foundation/data/records.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper {

void PartyBus::Describe(Type<PartyBus>& type) {
  type.Field("renderer", &PartyBus::renderer)
      .Field("body", &PartyBus::body)
      .Field("wheel", &PartyBus::wheel)
      .Field("CarName", &PartyBus::CarName)
      .Field("canFresh", &PartyBus::canFresh)
      .Operation("FreashPartyBusSurface", &PartyBus::FreashPartyBusSurface)
      .Operation("FreashPartyBusSurface_Temp_Color", &PartyBus::FreashPartyBusSurface_Temp_Color)
      .Operation("FreashPartyBusSurface_Temp_Wheel", &PartyBus::FreashPartyBusSurface_Temp_Wheel);
}

void PartyBus::OnCreate() {
  FreashPartyBusSurface();
  auto& bus = NotificationCenter::DefaultCenter();
  bus.AddObserver(*this, "FreashPartyBusSurface");
  bus.AddObserver(*this, "FreashPartyBusSurface_Temp_Wheel");
  bus.AddObserver(*this, "FreashPartyBusSurface_Temp_Color");
}

void PartyBus::Tint(const std::string& material, const ItemRecord* record) {
  // With no item chosen the material keeps the colour it has.
  if (!record) return;
  // materials() hands out each renderer's own copies, made on first use, so
  // no two vehicles share a paint. A vehicle in play is drawn by many parts.
  std::vector<MeshRenderer*> parts;
  if (renderer) {
    parts.push_back(renderer.get());
  } else {
    parts = object().GetComponentsInChildren<MeshRenderer>(true);
  }
  for (MeshRenderer* part : parts) {
    for (const MaterialRef& own : part->materials()) {
      // Matching is by exact material name, and every match is tinted; empty slots are skipped.
      if (own && own->name() == material) own->SetColor(record->paintcolor.get());
    }
  }
}

void PartyBus::FreashPartyBusSurface() {
  if (!canFresh) return;
  auto car = DataTableExtensions::TryGetCustom<CarRecord>(CarName);
  if (!car) return;
  Tint(body, car->nowpaint.get().get());
  Tint(wheel, car->nowwheel.get().get());
  // In play the upgrade level sets the top speed and the steering lock,
  // before the car takes its lock at start.
  if (auto* drive = GetComponent<DrivableCar>()) {
    float level = static_cast<float>(car->nowLevel.get());
    // Both values are worked out from the base figures, so repeated refreshes do not add up. A
    // base of 30 with 2 per level gives 36 at level 3.
    drive->steerAngle = car->handl.get() + car->handlAdd.get() * level;
    drive->maxspeed = car->speed.get() + car->speedAdd.get() * level;
  }
}

// Only the material changes, not the record, so a later full refresh brings back the current
// paint.
void PartyBus::FreashPartyBusSurface_Temp_Color() {
  if (!canFresh) return;
  auto car = DataTableExtensions::TryGetCustom<CarRecord>(CarName);
  if (car) Tint(body, car->temppaint.get().get());
}

void PartyBus::FreashPartyBusSurface_Temp_Wheel() {
  if (!canFresh) return;
  auto car = DataTableExtensions::TryGetCustom<CarRecord>(CarName);
  if (car) Tint(wheel, car->tempwheel.get().get());
}

}  // namespace tipper
