#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

class CarParkGameRule;
class DrivableCar;
class ParticleSystem;
class Rigidbody;
class RoadMarks;

/// The loader's snow blade. Down, it caps the loader's speed, paints the cleared
/// road behind it as a strip of road marks, and throws spray while the player
/// actually pushes forward; the level's snow pieces read `playParticlesFlag`.
class SnowClearer : public Component {
 public:
  static void Describe(Type<SnowClearer>& type);
  static constexpr float kParticleDelay = 2;  ///< seconds of game time after a toggle
  static constexpr const char* kMissionAreaTag = "MissionPointAreaTrigger";

  /// Lowers (true) or raises the blade.
  void ToggleClearer(bool flag);
  /// Player-driven, blade down, moving forward at `minSpeed` or more.
  bool IsInClearProcess() const;
  void ToggleParticles(bool flag);
  void UpdateSkidMark();
  void AddSkidMark();
  void InitSnowRoadSkidmark();
  void ConfigureSnowRoad();
  void UpdateSnowParticles();
  Vec3 GetGroundPosition(Vec3 point) const;
  void GetParticles();
  void DelayPlayPartical();
  void DelayStopPartical();

  Ref<CarParkGameRule> gameRule;
  Ref<DrivableCar> userCar;
  Ref<Rigidbody> targetRigidbody;
  float minSpeed = 0.2f;                                       ///< m/s forward
  float skidMarkInterval = 0.2f, skidMarkIntervalLeft = 0.2f;  ///< seconds
  Ref<Transform> snowRoadLeftPoint, snowRoadRightPoint, roadCenterRoot, roadCenter;
  float roadStrength = 0.9f;
  Ref<RoadMarks> snowRoadSkidmarks;
  std::string snowRoadSkidmarksPrefab;  ///< template path
  int lastSkidmark = -1;
  float detectDistance = 20;          ///< metres
  int groundLayer = -1;               ///< layer mask
  float snowRoadWidth = 3;            ///< metres
  float snowRoadforwardDistance = 1;  ///< metres
  Ref<Transform> particlesRoot;
  std::vector<Ref<ParticleSystem>> particles;
  Vec3 snowParticleTargetPosition{0, 0, 0}, snowParticleLocalOffset{0, 0, 0};
  Ref<ParticleSystem> snowParticle;
  std::string snowParticlePrefab;  ///< template path
  Ref<ParticleSystem> runPartical;
  bool playParticlesFlag = false;  ///< the blade is clearing
  bool inOpen = true;              ///< the blade is down
  float clearingSpeed = 10;        ///< on the car's `speed` scale
  bool shovelFull = false;         ///< the shovel holds the cleared load
  Ref<Transform> nowSnowTarget;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  bool targeted_ = false;
};

}  // namespace tipper
