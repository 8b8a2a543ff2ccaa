#pragma once

#include "engine/scene/asset_check.h"

namespace tipper {

/// The workbench's check of the packaged data table: it parses, every row names
/// a known schema, and every record of every schema builds with all its
/// references found.
AssetChecker DataTableChecker();

}  // namespace tipper
