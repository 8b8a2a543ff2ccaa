#pragma once

#include "engine/scene/asset_check.h"

namespace tipper {

/// The workbench's check of the material files under Materials/: each reads
/// as a material, and every picture it names exists.
AssetChecker MaterialChecker();

}  // namespace tipper
