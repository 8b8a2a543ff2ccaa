#include "game/foundation/foundation_types.h"

#include "engine/core/type.h"
#include "game/foundation/data/main.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/foundation/time/time_freezer.h"
#include "game/foundation/time/time_manager.h"

namespace tipper {

void RegisterFoundationTypes(TypeRegistry& types) {
  types.Register<Main>("Main");
  types.Register<NotificationCenter>("NotificationCenter");
  types.Register<TimeManager>("TimeManager");
  types.Register<TimeFreezer>("TimeFreezer");
}

}  // namespace tipper
