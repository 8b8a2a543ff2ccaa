#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/maths.h"
#include "mission_world.h"

namespace tipper {
class CarParkGameRule;
class DrivableCar;
class MissionNode;
class ParkNode;
class SandMissionNode;
class SceneObject;
}  // namespace tipper

namespace tipper::testing_support {

/// A map's levels played through as a player would, on the ground read from the
/// map's models as the app does. Each map's test reaches its own kinds of goal
/// and builds on the moves every map shares.
class LevelGoals : public testing::Test, public GameplayWorld {
 protected:
  static constexpr uint32_t kGroundOnly = ~(1u << 8);  // vehicles stand on layer 8
  static constexpr float kStepWait = 30;               ///< seconds a goal may take once reached
  static constexpr float kPourDrive = 45;  ///< metres from the nearest heap to the truck, at most

  LevelGoals();
  ~LevelGoals() override;

  /// Opens `level` once its curtain has lifted; a `skin` other than empty is the
  /// map the player has chosen.
  CarParkGameRule& Start(int level, std::string_view skin = {});

  /// The height of what stands still under (x, z): ground, buildings and props,
  /// not vehicles, stones or triggers.
  static float Ground(float x, float z);
  bool WaitFor(const std::function<bool()>& done, double seconds);
  static bool Finished(const SceneObject& step);
  static void Collect(SceneObject& root, const std::function<bool(SceneObject&)>& wanted,
                      std::vector<SceneObject*>& found);
  /// Stands `car` on the ground at `at`, facing `yaw`, at rest.
  void Put(DrivableCar& car, Vec3 at, float yaw);
  void Tap();

  // The moves at the goals every map has.
  /// The vehicle in the player's hands.
  static DrivableCar& Driven(CarParkGameRule& rule);
  /// Reads the tip, then taps it away.
  void ReadTip();
  /// Drives what is in hand onto the guide point, keeping its heading.
  void DriveTo(CarParkGameRule& rule, const SceneObject& step);
  /// Parks the truck in the goal's bay; parking and dumping are the truck's.
  void Park(CarParkGameRule& rule, ParkNode& park);
  /// Clears the spill with the loader's blade and pours it over the truck's bed,
  /// which waits within a short drive.
  void ClearAndPour(CarParkGameRule& rule, SandMissionNode& clear);

  /// Reaches each goal of the level's chain in turn with `reach`, tapping Unload
  /// whenever it shows; `afterStep` looks at the level as each step ends.
  void PlayChain(CarParkGameRule& rule, const std::function<void(MissionNode&)>& reach,
                 const std::function<void(const SceneObject&, CarParkGameRule&)>& afterStep = {});
  /// The end of a played chain: a win with time left, no fail and nothing caught.
  void ExpectWon(CarParkGameRule& rule);

  /// The goal's place in a level's route, to tell one level's route from another's.
  static std::string RouteEntry(const SceneObject& step);
  /// A vehicle parks and tips only on the flat: the bay's corners, and for a dump
  /// the ground it backs onto, lie within a few centimetres of its middle, with
  /// nothing standing there. `halfSize` is the bay's half width and half length.
  static void ExpectFlatBay(const SceneObject& step, bool dump, Vec2 halfSize);
};

}  // namespace tipper::testing_support
