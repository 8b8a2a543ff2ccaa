#pragma once

#include "engine/scene/asset_check.h"

namespace tipper {

/// Owns "PromotionServer.json": an object with a text `host` (may be empty),
/// an optional `port`, and `appKey` and `appSecretId` of 32 hexadecimal digits.
AssetChecker PromotionSettingsChecker();

}  // namespace tipper
