#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace tipper {

class SmoothFollow;

/// Hands the controls from one vehicle of a scene to the next with a key, and
/// the follow camera with them, onto the driven one's "CameraTarget". Test
/// grounds use it to try every machine in turn.
class VehicleSwitcher : public Component {
 public:
  static void Describe(Type<VehicleSwitcher>& type);

  std::vector<Ref<SceneObject>> vehicles;
  Ref<SmoothFollow> followCamera;
  std::string nextKey = "Tab";
  int current = 0;

  /// Gives the controls to vehicle `index` and takes them from the others.
  void Select(int index);

 private:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace tipper
