/*
 * Registers the body's properties and passes its settings and lifetime on to the physics world.
 * The setters store the value in the component first and then, if record_ shows that a world holds
 * the body, have Physics reconfigure it. Enabling adds the body, and disabling or destroying it
 * removes it, in each case only while Physics exists.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics.h"

namespace tipper {

void Rigidbody::Describe(Type<Rigidbody>& type) {
  // Property names a getter and setter, so the mass floor and the reconfiguring apply here too,
  // while Field names the bare member.
  type.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
      .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
      .Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints)
      .Property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::SetCenterOfMass)
      .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
      .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity, Hidden)
      .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity,
                Hidden)
      .Operation("Sleep", &Rigidbody::Sleep)
      .Operation("WakeUp", &Rigidbody::WakeUp);
}

Rigidbody::~Rigidbody() {
  if (record_ && Physics::Exists()) Physics::Get().Remove(*this);
}

void Rigidbody::OnEnable() {
  if (Physics::Exists()) Physics::Get().Add(*this);
}

void Rigidbody::OnDisable() {
  if (Physics::Exists()) Physics::Get().Remove(*this);
}

void Rigidbody::SetMass(float kilograms) {
  // Keeps later divisions by the mass finite: 0 or a negative mass is stored as 0.0001 kg.
  mass_ = std::max(kilograms, 1e-4f);
  if (record_) Physics::Get().Reconfigure(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  kinematic_ = kinematic;
  if (record_) Physics::Get().Reconfigure(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (record_) Physics::Get().Reconfigure(*this);
}

void Rigidbody::SetConstraints(int constraints) {
  constraints_ = constraints;
  if (record_) Physics::Get().Reconfigure(*this);
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
  centerOfMass_ = local;
  if (record_) Physics::Get().Reconfigure(*this);
}

}  // namespace tipper
