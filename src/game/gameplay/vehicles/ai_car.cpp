/*
 * Steers a car along a chain of road points: each frame turns it toward the current point and
 * moves on to `next` once near, and each physics step drives it along whatever heading the frame
 * left.
 */
#include "game/gameplay/vehicles/ai_car.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/map/road_map.h"

namespace tipper {

void AICar::Describe(Type<AICar>& type) { type.Field("point", &AICar::point); }

void AICar::OnFrame() {
  RoadPoint* target = point.get();
  if (!target) {
    if (!warned_) Log::Warning("{}: no road point to head for; it stands", Path());
    warned_ = true;
    return;
  }
  warned_ = false;
  Vec3 to = target->transform().position() - transform().position();
  // Height is ignored for both the heading and the reach test, so a point on a slope neither tilts
  // the car nor delays its arrival.
  to.y = 0;
  if (glm::length(to) > 0) {
    // Only the heading turns; pitch and roll are dropped.
    oldRotation = transform().eulerAngles();
    saveangle = Vec3(0, std::atan2(to.x, to.z) * Maths::kRadToDeg, 0);
    transform().SetRotation(Maths::RotateTowards(transform().rotation(), Maths::Euler(saveangle),
                                                 kTurnRate * Time::deltaTime()));
  }
  if (glm::length(to) < kReachDistance) point = target->next;
}

void AICar::OnPhysicsStep() {
  if (!point) return;
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) return;
  body->SetVelocity(transform().forward() * kSpeed);
  body->AddForce(-transform().up() * kDownForce);
}

}  // namespace tipper
