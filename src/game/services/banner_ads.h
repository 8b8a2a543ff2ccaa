#pragma once

#include <span>
#include <string>

#include "engine/core/type.h"
#include "game/promotion/manager/promot_banner_type.h"
#include "game/services/sdk_component.h"
#include "platform/advert_network.h"

namespace tipper {

/// Screen edge of the network banner, numbered as the network numbers it.
enum class NetworkBannerPosition : int { TOP = 1, BOTTOM = 2 };
inline constexpr EnumName<NetworkBannerPosition> kNetworkBannerPositionNames[] = {
    {"TOP", NetworkBannerPosition::TOP},
    {"BOTTOM", NetworkBannerPosition::BOTTOM},
};
constexpr std::span<const EnumName<NetworkBannerPosition>> EnumNames(NetworkBannerPosition) {
  return kNetworkBannerPositionNames;
}

/// Where and how large the network banner is.
struct BannerShowOptions {
  static void Describe(Struct<BannerShowOptions>& s);

  BannerShowOptions() = default;
  BannerShowOptions(NetworkBannerPosition position, PromotBannerType size)
      : Position(position), Size(size) {}

  AdvertBannerSize GetBannerSize() const;
  AdvertBannerEdge edge() const { return static_cast<AdvertBannerEdge>(Position); }
  bool operator==(const BannerShowOptions&) const = default;

  NetworkBannerPosition Position = NetworkBannerPosition::TOP;
  PromotBannerType Size = PromotBannerType::SmartBanner;
};

/// Asks for the network banner when it starts and closes it when its object
/// is disabled; with the forced option its object owns the house banner's
/// fill-in.
class SDKBannerAdComponent : public SDKComponent {
 public:
  static void Describe(Type<SDKBannerAdComponent>& type);

  enum class PromotBannerOption : int { None = 0, ForcePromotBanner = 1 };

  bool isBannerAdReadyFlag() const;
  void LoadBannerAd();
  void CloseBanner();

  bool destroyToClose = false;
  PromotBannerOption promotBannerOption = PromotBannerOption::None;
  BannerShowOptions ShowOption;

  /// Some banner component has already asked for a load in this process.
  static bool bannerLoadRequested();

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;
};

inline constexpr EnumName<SDKBannerAdComponent::PromotBannerOption> kPromotBannerOptionNames[] = {
    {"None", SDKBannerAdComponent::PromotBannerOption::None},
    {"ForcePromotBanner", SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner},
};
constexpr std::span<const EnumName<SDKBannerAdComponent::PromotBannerOption>> EnumNames(
    SDKBannerAdComponent::PromotBannerOption) {
  return kPromotBannerOptionNames;
}

/// Hides the network banner while its object is enabled, for panels that
/// must not be covered.
class BannerToggler : public Component {
 public:
  static void Describe(Type<BannerToggler>& type);

  void LockBanner();
  void UnLockBanner();
  static void LockBanner(SceneObject& item);
  static void UnLockBanner(SceneObject& item);

  bool autoLockBanner = false;
  bool autoUnLockBanner = false;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tipper
