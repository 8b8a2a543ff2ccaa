/*
 * Draws the cleared road, caps the speed while clearing and keeps a snow effect over the vehicle
 * in use. ToggleClearer sets inOpen; while it is set, OnFrame counts skidMarkIntervalLeft down,
 * and each expiry adds a mark and refreshes the blade particles. lastSkidmark carries the strip
 * from one mark to the next and goes back to -1 on closing. The road marks and the snow effect are
 * made from templates when first needed, and a template without the wanted component has its name
 * cleared so that it is not tried again.
 */
#include "game/gameplay/machines/snow_clearer.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/machines/road_marks.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "game/gameplay/vehicles/vehicle_parts.h"

namespace tipper {

namespace {
constexpr int kTipLevel = 1;
constexpr int kAreaTipFirst = 2, kAreaTipSecond = 3;
constexpr float kAreaTipFirstDelay = 1, kAreaTipSecondDelay = 2;  ///< seconds
}  // namespace

void SnowClearer::Describe(Type<SnowClearer>& type) {
  type.Field("gameRule", &SnowClearer::gameRule)
      .Field("userCar", &SnowClearer::userCar)
      .Field("targetRigidbody", &SnowClearer::targetRigidbody)
      .Field("minSpeed", &SnowClearer::minSpeed)
      .Field("skidMarkInterval", &SnowClearer::skidMarkInterval)
      .Field("skidMarkIntervalLeft", &SnowClearer::skidMarkIntervalLeft)
      .Field("snowRoadLeftPoint", &SnowClearer::snowRoadLeftPoint)
      .Field("snowRoadRightPoint", &SnowClearer::snowRoadRightPoint)
      .Field("roadCenterRoot", &SnowClearer::roadCenterRoot)
      .Field("roadCenter", &SnowClearer::roadCenter)
      .Field("roadStrength", &SnowClearer::roadStrength)
      .Field("snowRoadSkidmarks", &SnowClearer::snowRoadSkidmarks)
      .Field("snowRoadSkidmarksPrefab", &SnowClearer::snowRoadSkidmarksPrefab)
      .Field("lastSkidmark", &SnowClearer::lastSkidmark)
      .Field("detectDistance", &SnowClearer::detectDistance)
      .Field("groundLayer", &SnowClearer::groundLayer)
      .Field("snowRoadWidth", &SnowClearer::snowRoadWidth)
      .Field("snowRoadforwardDistance", &SnowClearer::snowRoadforwardDistance)
      .Field("particlesRoot", &SnowClearer::particlesRoot)
      .Field("particles", &SnowClearer::particles)
      .Field("snowParticleTargetPosition", &SnowClearer::snowParticleTargetPosition)
      .Field("snowParticleLocalOffset", &SnowClearer::snowParticleLocalOffset)
      .Field("snowParticle", &SnowClearer::snowParticle)
      .Field("snowParticlePrefab", &SnowClearer::snowParticlePrefab)
      .Field("runPartical", &SnowClearer::runPartical)
      .Field("playParticlesFlag", &SnowClearer::playParticlesFlag)
      .Field("inOpen", &SnowClearer::inOpen)
      .Field("clearingSpeed", &SnowClearer::clearingSpeed)
      .Field("shovelFull", &SnowClearer::shovelFull)
      .Field("nowSnowTarget", &SnowClearer::nowSnowTarget)
      .Operation("ToggleClearer", &SnowClearer::ToggleClearer)
      .Operation("ToggleParticles", &SnowClearer::ToggleParticles)
      .Operation("GetParticles", &SnowClearer::GetParticles)
      .Operation("DelayPlayPartical", &SnowClearer::DelayPlayPartical)
      .Operation("DelayStopPartical", &SnowClearer::DelayStopPartical);
}

void SnowClearer::OnCreate() {
  ConfigureSnowRoad();
  UpdateSnowParticles();
}

void SnowClearer::OnEnable() {
  // Only the first enabling picks this object; later ones must not pull the effect back from the
  // truck.
  if (targeted_) return;
  targeted_ = true;
  nowSnowTarget = Ref<Transform>(&transform());
}

void SnowClearer::ConfigureSnowRoad() {
  if (!roadCenterRoot || !roadCenter || !snowRoadLeftPoint || !snowRoadRightPoint) return;
  // The centre is placed first because both edges are measured from it: a snowRoadWidth of 3 puts
  // them 1.5 metres to either side.
  roadCenter->SetPosition(roadCenterRoot->position() +
                          roadCenterRoot->forward() * snowRoadforwardDistance);
  Vec3 half = roadCenter->right() * (snowRoadWidth * 0.5f);
  snowRoadRightPoint->SetPosition(roadCenter->position() + half);
  snowRoadLeftPoint->SetPosition(roadCenter->position() - half);
}

void SnowClearer::OnFrame() {
  // Done before the inOpen test, so the snow effect follows its vehicle with the clearer closed as
  // well.
  UpdateSnowParticles();
  if (!inOpen) {
    playParticlesFlag = false;
    return;
  }
  // ToggleClearer sets the timer to 0, which passes this test and expires in the same frame, so
  // the first mark comes without a wait. A negative timer counts as switched off.
  if (!snowRoadSkidmarksPrefab.empty() && skidMarkIntervalLeft >= 0) {
    skidMarkIntervalLeft -= Time::deltaTime();
    if (skidMarkIntervalLeft <= 0) UpdateSkidMark();
  }
  // The comparison uses the car's own speed figure, while the body's velocity is that figure
  // divided by kSpeedScale. Only the length of the velocity changes, its direction stays, and the
  // length test keeps a resting body from a division by zero.
  if (userCar && targetRigidbody && userCar->speed > clearingSpeed) {
    Vec3 v = targetRigidbody->velocity();
    float length = Maths::Length(v);
    if (length > 0)
      targetRigidbody->SetVelocity(v / length * (clearingSpeed / DrivableCar::kSpeedScale));
  }
}

// The strip must exist before a mark can be added, hence the order. The particles are switched
// here too, so they react once per interval and not on every frame.
void SnowClearer::UpdateSkidMark() {
  InitSnowRoadSkidmark();
  AddSkidMark();
  playParticlesFlag = IsInClearProcess();
  ToggleParticles(playParticlesFlag);
  skidMarkIntervalLeft = skidMarkInterval;
}

void SnowClearer::InitSnowRoadSkidmark() {
  if (snowRoadSkidmarks || snowRoadSkidmarksPrefab.empty()) return;
  SceneObject* made = Engine::Get().templates().Instantiate(snowRoadSkidmarksPrefab);
  RoadMarks* marks = made ? made->GetComponentInChildren<RoadMarks>(true) : nullptr;
  if (!marks) {
    Log::Error("{}: the template \"{}\" gives no road marks; the road is not drawn", Path(),
               snowRoadSkidmarksPrefab);
    if (made) Destroy(*made);
    // An empty name stops OnFrame from coming back here, so the error is logged once and not at
    // each interval.
    snowRoadSkidmarksPrefab.clear();
    return;
  }
  // RoadMarks writes world positions into its mesh, so a moving parent would drag the finished
  // road along.
  made->SetParent(nullptr);
  snowRoadSkidmarks = Ref<RoadMarks>(marks);
  if (snowRoadLeftPoint && snowRoadRightPoint) {
    marks->markWidth =
        Maths::Length(snowRoadLeftPoint->position() - snowRoadRightPoint->position());
  }
}

void SnowClearer::AddSkidMark() {
  if (!snowRoadSkidmarks || !snowRoadLeftPoint || !snowRoadRightPoint) return;
  Vec3 left = GetGroundPosition(snowRoadLeftPoint->position());
  Vec3 right = GetGroundPosition(snowRoadRightPoint->position());
  // A mark too close to the last one returns the same index, so slow driving goes on measuring
  // from the last stored mark until minDistance is reached.
  lastSkidmark =
      snowRoadSkidmarks->AddSkidMark(left, right, Maths::kUp, roadStrength, lastSkidmark);
}

Vec3 SnowClearer::GetGroundPosition(Vec3 point) const {
  return SetGroundPosition::GetGroundPosition(point, detectDistance,
                                              static_cast<uint32_t>(groundLayer));
}

bool SnowClearer::IsInClearProcess() const {
  if (!userCar || !userCar->canControl || !inOpen || !targetRigidbody) return false;
  // Only motion along this object's own forward axis counts: sliding sideways adds nothing, and
  // reversing gives a negative z. minSpeed is in the units of the body's velocity, unlike
  // clearingSpeed.
  Vec3 local = transform().InverseTransformDirection(targetRigidbody->velocity());
  return local.z >= minSpeed;
}

void SnowClearer::ToggleParticles(bool flag) {
  for (const Ref<ParticleSystem>& p : particles) {
    if (p && p->object().activeSelf() != flag) p->object().SetActive(flag);
  }
}

void SnowClearer::ToggleClearer(bool flag) {
  if (flag) {
    // The string must stay the same as the name given to Operation in Describe.
    Invoke("DelayPlayPartical", kParticleDelay);
  } else {
    if (runPartical) runPartical->object().SetActive(false);
    // The second stop covers a start still pending from a recent opening. Both use the same delay,
    // so that start fires first and this stop then turns the effect off.
    Invoke("DelayStopPartical", kParticleDelay);
  }
  bool wasOpen = inOpen;
  inOpen = flag;
  // Off in both cases: after an opening, UpdateSkidMark turns them on once the vehicle clears fast
  // enough.
  ToggleParticles(false);
  if (flag) {
    skidMarkIntervalLeft = 0;
  } else {
    // Extends the strip to where the blade stands now. It has to run before the index is reset, or
    // the mark would begin a new strip instead of ending this one.
    if (wasOpen && lastSkidmark != -1) AddSkidMark();
    lastSkidmark = -1;
  }
}

void SnowClearer::DelayPlayPartical() {
  if (runPartical) runPartical->object().SetActive(true);
}

void SnowClearer::DelayStopPartical() {
  if (runPartical) runPartical->object().SetActive(false);
}

void SnowClearer::GetParticles() {
  particles.clear();
  if (!particlesRoot) return;
  for (ParticleSystem* p : particlesRoot->object().GetComponentsInChildren<ParticleSystem>(true)) {
    particles.push_back(Ref<ParticleSystem>(p));
  }
}

// Moves the effect to the other vehicle when the current one loses control, with at most one
// change per call. Without gameRule or its userCar nothing is created or moved.
void SnowClearer::UpdateSnowParticles() {
  if (snowParticlePrefab.empty() || !gameRule || !gameRule->userCar) return;
  if (!snowParticle) {
    SceneObject* made = Engine::Get().templates().Instantiate(snowParticlePrefab);
    ParticleSystem* p = made ? made->GetComponentInChildren<ParticleSystem>(true) : nullptr;
    if (!p) {
      Log::Error("{}: the template \"{}\" gives no snow effect", Path(), snowParticlePrefab);
      if (made) Destroy(*made);
      snowParticlePrefab.clear();
      return;
    }
    snowParticle = Ref<ParticleSystem>(p);
  }
  DrivableCar& truck = *gameRule->userCar;
  bool onLoader = nowSnowTarget.get() == &transform();
  if (onLoader && userCar && !userCar->canControl) {
    nowSnowTarget = Ref<Transform>(&truck.transform());
  } else if (!onLoader && !truck.canControl) {
    nowSnowTarget = Ref<Transform>(&transform());
  }
  if (!nowSnowTarget) return;
  Transform& t = *nowSnowTarget;
  // The offset turns with the vehicle, but its height is dropped, so pitch and roll cannot lift
  // the effect; it keeps the height it already has.
  Vec3 offset = t.rotation() * Vec3{snowParticleLocalOffset.x, 0, snowParticleLocalOffset.z};
  Vec3 at = t.position() + Vec3{offset.x, 0, offset.z};
  at.y = snowParticle->transform().position().y;
  snowParticle->transform().SetPosition(at);
}

void SnowClearer::OnTriggerEnter(Collider& other) {
  if (other.object().tag() != kMissionAreaTag || !gameRule) return;
  NowGoods* goods = GetComponent<NowGoods>();
  // The tips are for a shovel with room left on level 1; a full one gets none. Both are requested
  // together and told apart by their delays of 1 and 2 seconds.
  if (!goods || goods->nowCapacity >= goods->MaxCapacity || gameRule->level() != kTipLevel) return;
  gameRule->ShowLevelTip(kTipLevel, kAreaTipFirst, kAreaTipFirstDelay);
  gameRule->ShowLevelTip(kTipLevel, kAreaTipSecond, kAreaTipSecondDelay);
}

}  // namespace tipper
