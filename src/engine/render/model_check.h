#pragma once

#include "engine/scene/asset_check.h"

namespace tipper {

/// The workbench's check of the models that scenes and templates draw: every
/// MeshRenderer's model loads, and the node it names is in that model.
AssetChecker ModelChecker();

}  // namespace tipper
