#include "game/promotion/widgets/promot_banner_place.h"

#include <algorithm>

#include "engine/core/object.h"
#include "game/promotion/manager/promot_system_managers.h"

namespace tipper {

void PromotBannerPlace::Describe(Type<PromotBannerPlace>& type) {
  type.Field("position", &PromotBannerPlace::position)
      .Field("size", &PromotBannerPlace::size)
      .Field("whileShown", &PromotBannerPlace::whileShown);
}

bool PromotBannerPlace::Wanted() const {
  if (whileShown.empty()) return true;
  return std::any_of(whileShown.begin(), whileShown.end(), [](const Ref<SceneObject>& panel) {
    return panel && panel->activeInHierarchy();
  });
}

// Before the server's flag arrives the manager hides what it is asked to
// show, so the banner is asked for once promotion is allowed.
void PromotBannerPlace::OnFrame() {
  if (!Wanted()) {
    Hide();
    return;
  }
  if (asked_) return;
  PromotSystemManagers* manager = PromotSystemManagers::UnSafeInstance();
  if (!manager || !manager->enablePromot()) return;
  manager->ShowBannerAd(PromotBannerShowOptions(position, size));
  asked_ = true;
}

void PromotBannerPlace::Hide() {
  if (!asked_) return;
  asked_ = false;
  if (PromotSystemManagers* manager = PromotSystemManagers::UnSafeInstance())
    manager->HideBannerAd();
}

}  // namespace tipper
