/*
 * Builds a headless game around a floor made in code, so that a test can drive shipped vehicle
 * templates without loading a level. A test picks the ground kind, places walls and vehicles, sets
 * the virtual axes and then steps the app with RunFor. The axes are static state that outlives any
 * one world, so they are reset both when a world is made and when it goes. The ground kind is kept
 * so that a wall gets the same sort of collider as the floor.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/templates.h"
#include "game/gameplay/input/cross_platform_input_manager.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper::testing_support {

enum class Ground { kBoxes, kMesh };
inline constexpr Ground kGrounds[] = {Ground::kBoxes, Ground::kMesh};
inline const char* Name(Ground g) { return g == Ground::kBoxes ? "boxes" : "mesh"; }
/// The two player vehicles as they ship.
inline constexpr const char* kVehicles[] = {"Bus/Loader1", "Bus/car1"};

/// The whole game, headless, with a piece of ground built in code and the
/// shipped vehicle templates driven through the virtual axes.
class ProvingGround {
 public:
  // The process id in the home path keeps test processes that run side by side out of each other's
  // files.
  explicit ProvingGround(Ground ground, float pitchDegrees = 0)
      : home_(std::filesystem::temp_directory_path() /
              ("tipper-proving-" + std::to_string(::getpid()))),
        app_(GameOptions{.home = home_, .sound = AudioOutput::kSilent}),
        ground_(ground) {
    CrossPlatformInputManager::Reset();
    Quat tilt = Maths::Euler(pitchDegrees, 0, 0);
    if (ground == Ground::kBoxes) {
      SceneObject& o = SceneObject::Create("Ground");
      // The box is 1 thick, so its centre goes half a unit down the tilted normal and the top face
      // passes through the origin at any pitch.
      o.transform().SetPositionAndRotation(tilt * Vec3(0, -0.5f, 0), tilt);
      o.AddComponent<BoxCollider>().SetSize({400, 1, 400});
    } else {
      SceneObject& o = SceneObject::Create("Ground");
      o.transform().SetRotation(tilt);
      constexpr float h = 200;
      // Both triangles are wound so that the cross product of their edges points up.
      o.AddComponent<MeshCollider>().SetTriangles({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                                                  {0, 2, 1, 0, 3, 2});
    }
  }
  ~ProvingGround() {
    CrossPlatformInputManager::Reset();
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the whole test run.
    std::filesystem::remove_all(home_, ignored);
  }

  /// A wall across +z at `z`, standing on flat ground.
  void Wall(float z) {
    SceneObject& o = SceneObject::Create("Wall");
    if (ground_ == Ground::kBoxes) {
      // The centre is moved back by half the depth, so the near face lies at `z`, just where the
      // mesh wall has its plane.
      o.transform().SetPosition({0, 1.5f, z + 0.5f});
      o.AddComponent<BoxCollider>().SetSize({30, 3, 1});
      return;
    }
    o.transform().SetPosition({0, 0, z});
    o.AddComponent<MeshCollider>().SetTriangles({{-15, 0, 0}, {15, 0, 0}, {15, 3, 0}, {-15, 3, 0}},
                                                {0, 1, 2, 0, 2, 3});
  }

  /// The vehicle template standing at `position`, turned to `rotation`, driven by the player.
  DrivableCar& Vehicle(const char* path, Vec3 position, Quat rotation = Quat(1, 0, 0, 0)) {
    SceneObject* o = app_.engine().templates().Instantiate(path);
    EXPECT_NE(o, nullptr) << path;
    o->transform().SetPositionAndRotation(position, rotation);
    DrivableCar* car = o->GetComponent<DrivableCar>();
    EXPECT_NE(car, nullptr) << path;
    car->canControl = true;
    return *car;
  }

  /// Frames of `seconds` until `total` seconds of game time have passed.
  void RunFor(double total, double seconds = 1.0 / 60) {
    // The 1e-9 absorbs rounding in the summed t: one second at 1/60 takes 60 steps and never a
    // 61st. A total that is no multiple of the step is rounded up to a whole frame.
    for (double t = 0; t < total - 1e-9; t += seconds) app_.Step(seconds);
  }

  static void Throttle(float value) { CrossPlatformInputManager::SetAxis("Vertical", value); }
  static void Steer(float value) { CrossPlatformInputManager::SetAxis("Horizontal", value); }
  static void HandBrake(bool on) {
    if (on) {
      CrossPlatformInputManager::SetButtonDown("Jump");
    } else {
      CrossPlatformInputManager::SetButtonUp("Jump");
    }
  }

  GameApp& app() { return app_; }

 private:
  // Must stay above app_: members are initialised in this order, and app_ is given the path.
  std::filesystem::path home_;
  GameApp app_;
  Ground ground_;
};

// Yaw in degrees from +z towards +x: a forward of (1, 0, 0) gives 90 and one of (0, 0, 1) gives 0.
inline float Heading(const Transform& t) {
  Vec3 f = t.forward();
  return std::atan2(f.x, f.z) * Maths::kRadToDeg;
}

}  // namespace tipper::testing_support
