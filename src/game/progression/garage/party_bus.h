#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tipper {

class ItemRecord;
class MeshRenderer;

/// The paint and wheels of a vehicle object: it tints its own copies of the
/// model's body and wheel materials with the record's items, so no two
/// vehicles share a paint by accident. On a vehicle in play it also sets the
/// top speed and steering lock from the record's upgrade level.
class PartyBus : public Component {
 public:
  static void Describe(Type<PartyBus>& type);

  void FreashPartyBusSurface();
  void FreashPartyBusSurface_Temp_Color();
  void FreashPartyBusSurface_Temp_Wheel();

  Ref<MeshRenderer> renderer;   ///< the showroom's one model; unset, every part below
  std::string body = "Body";    ///< the paint material's name in the model
  std::string wheel = "Wheel";  ///< the rims' material's name
  std::string CarName = "car1";
  bool canFresh = true;

 private:
  void OnCreate() override;
  void Tint(const std::string& material, const ItemRecord* record);
};

}  // namespace tipper
