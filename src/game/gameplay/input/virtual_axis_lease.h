#pragma once

#include <string>

#include "game/gameplay/input/cross_platform_input_manager.h"

namespace tipper {

/// The registered virtual axis of that name, or a new one, registered. Every
/// control that writes an axis takes it this way when enabled, so controls of
/// one name share one axis object.
CrossPlatformInputManager::AxisRef AcquireVirtualAxis(const std::string& name);

/// What a control does with its axis when disabled: by default it takes the
/// name out of the registry even while other controls still write that axis
/// (they then write an axis nobody reads). With `keepWhileShared` the name
/// leaves only with the last control holding the registered axis.
void ReleaseVirtualAxis(const CrossPlatformInputManager::AxisRef& axis, bool keepWhileShared);

}  // namespace tipper
