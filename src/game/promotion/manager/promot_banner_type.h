#pragma once

#include <span>

#include "engine/core/type.h"

namespace tipper {

/// Banner size shared by the house banner and the network banner.
enum class PromotBannerType : int { SmartBanner = 0, Banner = 1 };

inline constexpr EnumName<PromotBannerType> kPromotBannerTypeNames[] = {
    {"SmartBanner", PromotBannerType::SmartBanner},
    {"Banner", PromotBannerType::Banner},
};
constexpr std::span<const EnumName<PromotBannerType>> EnumNames(PromotBannerType) {
  return kPromotBannerTypeNames;
}

}  // namespace tipper
