/*
 * Registers Spline with the type registry under the name "Spline".
 */
#include "engine/scene/scene_types.h"

#include "engine/core/type.h"
#include "engine/scene/spline.h"

namespace tipper {

void RegisterSceneTypes(TypeRegistry& types) { types.Register<Spline>("Spline"); }

}  // namespace tipper
