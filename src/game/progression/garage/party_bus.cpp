#include "game/progression/garage/party_bus.h"

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/foundation/data/records.h"
#include "game/foundation/messaging/notification_center.h"

namespace tipper {

void PartyBus::Describe(Type<PartyBus>& type) {
  type.Field("renderer", &PartyBus::renderer, Required)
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
  if (!renderer || !record) return;
  // materials() hands out this renderer's own copies, made on first use.
  for (const MaterialRef& own : renderer->materials()) {
    if (own && own->name() == material) own->SetColor(record->paintcolor.get());
  }
}

void PartyBus::FreashPartyBusSurface() {
  if (!canFresh) return;
  auto car = DataTableExtensions::TryGetCustom<CarRecord>(CarName);
  if (!car) return;
  Tint(body, car->nowpaint.get().get());
  Tint(wheel, car->nowwheel.get().get());
}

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
