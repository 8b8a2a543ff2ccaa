#include "game/promotion/promotion_types.h"

#include "engine/core/type.h"
#include "game/promotion/manager/promot_system_managers.h"

namespace tipper {

void RegisterPromotionTypes(TypeRegistry& types) {
  types.Register<PromotSystemManagers>("PromotSystemManagers");
}

}  // namespace tipper
