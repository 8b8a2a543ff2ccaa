/*
 * Adds Animator to the caller's type registry under the string name "Animator".
 */
#include "engine/animation/register_animation_types.h"

#include "engine/animation/animator.h"
#include "engine/core/type.h"

namespace tipper {

void RegisterAnimationTypes(TypeRegistry& registry) { registry.Register<Animator>("Animator"); }

}  // namespace tipper
