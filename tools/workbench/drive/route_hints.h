#pragma once

#include <span>
#include <string_view>

#include "engine/core/maths.h"

namespace tipper {

/// Points a driver passes on the way to a goal, where the straight line would
/// meet a house or fall off a terrace: the driver's own knowledge of the maps,
/// kept apart from the levels. A goal is "LevelObject/Node", as "Level2/UpTheRamp".
std::span<const Vec3> RouteHints(std::string_view goal);

}  // namespace tipper
