#pragma once

#include <vector>

#include "engine/core/component.h"

namespace tipper {

class RotationItem;
class SnowClearer;

/// A timed raise or lower of the loader's whole arm, for scene wiring: the
/// joints run by themselves for `DoTime` seconds or until they meet a limit.
class LoaderAutoLoad : public Component {
 public:
  static void Describe(Type<LoaderAutoLoad>& type);

  Ref<SnowClearer> snowClearer;
  std::vector<Ref<RotationItem>> crankRotationItems;
  std::vector<Ref<RotationItem>> shovelRotationItems;
  float downSpeed = 20;  ///< a joint's direction, truncated: a multiple of its speed
  float DoTime = 3;      ///< seconds of game time

  /// Lowers the arm and the blade.
  void GoDown();
  /// Raises the arm and the blade.
  void GoUp();
  /// Stops the joints, unless a raise has come since the lower.
  void ResetState_Down();
  void ResetState_Up();

 private:
  void OnEnable() override;
  void Drive(int crank, int shovel);

  bool resetStateFlag_Down = false, resetStateFlag_Up = false;
  bool registered_ = false;
};

}  // namespace tipper
