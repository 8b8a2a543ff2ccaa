#pragma once

#include "engine/core/component.h"

namespace tipper {

/// On a trigger volume of the truck: notes the loader's shovel ("LoaderCube") near
/// the bed, and when an empty shovel leaves, gives the player the crank control back.
class LoaderTrriger : public Component {
 public:
  static void Describe(Type<LoaderTrriger>& type);
  static constexpr const char* kShovelTag = "LoaderCube";

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace tipper
