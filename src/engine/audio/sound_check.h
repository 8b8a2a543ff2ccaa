#pragma once

#include "engine/scene/asset_check.h"

namespace tipper {

/// The workbench's check of the sound library: it parses, its entries are
/// sound, and every clip and track it names exists.
AssetChecker SoundLibraryChecker();

}  // namespace tipper
