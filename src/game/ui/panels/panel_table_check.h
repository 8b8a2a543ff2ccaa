#pragma once

#include "engine/scene/asset_check.h"

namespace tipper {

/// Checks the wiring of panels that is easy to miss: every row of the panel
/// table names a template whose root is a panel with a canvas group and a
/// finite tween of its own; every scene with a panel stack has an object
/// tagged "Parent"; every scene with panel buttons has a panel stack.
AssetChecker PanelTableChecker();

}  // namespace tipper
