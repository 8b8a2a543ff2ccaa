#include "game/foundation/foundation_types.h"

#include "engine/core/type.h"
#include "game/foundation/data/main.h"

namespace tipper {

void RegisterFoundationTypes(TypeRegistry& types) { types.Register<Main>("Main"); }

}  // namespace tipper
