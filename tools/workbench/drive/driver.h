#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/maths.h"
#include "workbench/drive/fingers.h"
#include "workbench/drive/layout_hands.h"
#include "workbench/drive/steering.h"

namespace tipper {

class CarParkGameRule;
class DrivableCar;
class GetStoneArea;
class ParkArea;
class SandMissionNode;
class Workbench;

/// The test driver: plays the current level as a player would, with fingers
/// on the on-screen controls only. Each frame it reads the level (which
/// mission runs, where the vehicles and goals stand), decides, presses and
/// lets go, then runs the frame. It steers to goals and never replays input,
/// so a level that moves a little still gets played.
class Driver {
 public:
  enum class Result { kPlaying, kWin, kFail, kStuck };

  explicit Driver(Workbench& bench);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  /// Looks, presses and runs one frame; kPlaying until the level has ended.
  Result Step();
  /// Seconds on the level's clock, or 0 with no level.
  float timeLeft() const;
  /// What the driver was doing last, for the reply when it gets stuck.
  const std::string& doing() const { return doing_; }

 private:
  /// A goal and how the driver heads for it; `via` points come first.
  struct Plan {
    std::string goal;  ///< names the goal, so progress is measured per goal
    Heading heading;
    bool hold = false;  ///< stand still: the game or the arm is working
    /// Where headway is measured when the heading's point moves with the vehicle.
    std::optional<Vec3> mark;
  };

  Result Play(CarParkGameRule& rule);
  void TapTipCard();
  Plan ForNode(CarParkGameRule& rule, DrivableCar& car);
  Plan Clear(CarParkGameRule& rule, SandMissionNode& node, DrivableCar& loader);
  Plan Pour(CarParkGameRule& rule, DrivableCar& loader);
  Plan PushStone(GetStoneArea& node, DrivableCar& loader);
  Plan Park(const std::string& goal, ParkArea& area, DrivableCar& car);
  /// The park area of the level's own that `car` should stand in now, if any.
  ParkArea* FreeArea(CarParkGameRule& rule, DrivableCar& car);
  Plan ToPoint(const std::string& goal, Vec3 point, const Pose& pose, float arrive = 2);
  /// Along a line that ends at `end`, running in `along`, from `runUp` before it.
  Plan OnLine(const std::string& goal, Vec3 end, Vec3 along, const Pose& pose, float runUp);
  /// Backs the vehicle out along a park area's line when it stands at it askew.
  bool BacksOut(const std::string& goal, Vec3 centre, Vec3 along, const Pose& pose, Plan& plan);
  /// On the way to a line's start, round the circle of `radius` that meets
  /// the line there.
  Plan Swing(const Plan& toStart, Vec3 along, const Pose& pose, float radius);
  /// Whether a vehicle already on the line to `goal` is still held to it.
  bool StaysOnLine(const std::string& goal, float before, float aside, float headingOff) const;
  void Press(const Pedals& pedals);
  void LetGoOfDriving();
  /// Backs away from whatever holds the vehicle when it makes no headway.
  bool Unstick(const Plan& plan, const Pose& pose, Pedals& pedals);

  Workbench& bench_;
  Fingers fingers_;
  LayoutHands hands_;  ///< the pedals and steering of the layout on the screen
  std::string doing_;
  // The driver's own clocks, game and real seconds summed over the frames it
  // drove. Differences of the game's clocks carry rounding that depends on how
  // long the game ran before, and would make it decide a frame apart.
  double gameSeconds_ = 0;
  double realSeconds_ = 0;
  // Progress toward the current goal, in game time.
  std::string goal_;
  float bestDistance_ = 0;
  double bestAt_ = 0;
  double unstickUntil_ = 0;
  bool unstickLeft_ = false;
  double idleSince_ = -1;   ///< real seconds since nothing could be done
  double lastTipTap_ = -1;  ///< real seconds
  double stuckSince_ = -1;  ///< game time of the goal's last real headway
  float closest_ = 0;       ///< metres: the nearest the vehicle has come to the goal
  std::string markedGoal_;  ///< the goal `closest_` belongs to
  int route_ = 0;           ///< index into the goal's route hints
  std::string routeGoal_;   ///< the goal `route_` belongs to
  const SandMissionNode* clearNode_ = nullptr;
  Vec3 clearAlong_{0, 0, 0};        ///< the way the patch is cleared
  bool clearBacking_ = false;       ///< backing up the run for heaps it missed
  std::optional<Vec3> pourBackTo_;  ///< where the loader backs out to for another go at the truck
  std::string onLine_;              ///< the goal whose line the vehicle has been taken on
  std::string swingGoal_;           ///< the line's start that `swing_` leads to
  std::vector<Vec3> swing_;         ///< the way round onto it
  size_t swingNext_ = 0;            ///< index into `swing_`
  std::string backingOut_;          ///< the park area the vehicle backs out of for another go
};

}  // namespace tipper
