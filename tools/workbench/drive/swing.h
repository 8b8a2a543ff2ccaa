#pragma once

#include <vector>

#include "engine/core/maths.h"

namespace tipper {

/// The way onto a line that starts at `start` and runs in `along`, for a vehicle
/// at `from` heading in `heading` that turns no tighter than `radius`: the point
/// where it leaves the straight for a circle that meets the line at its start,
/// then points on that circle, about an eighth of a turn apart. The circle is
/// the one either side of the line whose way in lies nearer ahead of the
/// vehicle. The line's start itself is not among the points; none when it is
/// best driven at straight.
std::vector<Vec3> SwingOnto(Vec3 start, Vec3 along, Vec3 from, Vec3 heading, float radius);

}  // namespace tipper
