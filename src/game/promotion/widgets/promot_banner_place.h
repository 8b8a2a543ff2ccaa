#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/promotion/manager/promot_banner_type.h"
#include "game/promotion/widgets/promot_item.h"

namespace tipper {

/// Where a screen wants the promotion banner: shown while this object is
/// enabled (and, when `whileShown` lists panels, while one of them is up), as
/// soon as the server allows promotion; hidden again with it.
class PromotBannerPlace : public Component {
 public:
  static void Describe(Type<PromotBannerPlace>& type);

  PromotBannerPosition position = PromotBannerPosition::Botton;
  PromotBannerType size = PromotBannerType::Banner;
  std::vector<Ref<SceneObject>> whileShown;

 private:
  void OnEnable() override { OnFrame(); }
  void OnFrame() override;
  void OnDisable() override { Hide(); }
  bool Wanted() const;
  void Hide();

  bool asked_ = false;  ///< the manager was asked to show the banner
};

}  // namespace tipper
