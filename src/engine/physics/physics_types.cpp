#include "engine/core/type.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace tipper {

void RegisterPhysicsTypes(TypeRegistry& types) {
  types.Register<Rigidbody>("Rigidbody");
  // Collider is abstract; its description is shared by the shapes.
  types.Register<BoxCollider>("BoxCollider");
  types.Register<SphereCollider>("SphereCollider");
  types.Register<CapsuleCollider>("CapsuleCollider");
  types.Register<MeshCollider>("MeshCollider");
  types.Register<WheelCollider>("WheelCollider");
}

}  // namespace tipper
