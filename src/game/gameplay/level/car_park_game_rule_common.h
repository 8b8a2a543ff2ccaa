#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/foundation/time/time_manager.h"

// What the level controller's files share: the tips of the first two levels,
// the garage a level falls back to, and two shorthands.
namespace tipper::car_park {

inline constexpr float kTipDelay = 1;  ///< game time of most tips
inline constexpr int kFirstTipLevel = 1, kSecondTipLevel = 2;
inline constexpr const char* kGarage = "Garage";

inline void SetTimeScale(float scale) { TimeManager::SetScale(scale); }

inline void Post(Component* sender, std::string_view name) {
  NotificationCenter::DefaultCenter().PostNotification(sender, name);
}

}  // namespace tipper::car_park
