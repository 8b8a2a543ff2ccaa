#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace tipper {

class LayoutElement;

/// The offer wall's entry button: shown while the wall may be offered, with
/// a look of its own while a reward waits to be claimed.
class PromotOfferWallButton : public Component {
 public:
  static void Describe(Type<PromotOfferWallButton>& type);

  void CheckButtonState();
  void SetButtonState();
  static void SetIgnoreAutoLayout(LayoutElement* layoutElement, bool ignoreFlag);
  void ShowOfferWall();
  void TryClaimOfferWallReward();

  bool offerWallFlag = false;
  bool waitCliamStateFlag = true;
  Ref<SceneObject> childRootItem;
  Ref<LayoutElement> rootLayoutElement;
  std::vector<Ref<SceneObject>> waitCliamRewardStateItems;
  std::vector<Ref<SceneObject>> notWaitClaimRewardStateItems;

 private:
  void OnCreate() override { CheckButtonState(); }
  void OnFrame() override { CheckButtonState(); }
};

/// Passes each claimed offer-wall reward on to the scene's own reward handling.
class PromotOfferWallRewardRegister : public Component {
 public:
  static void Describe(Type<PromotOfferWallRewardRegister>& type);
  void ReceiveOfferReward(int value);

  Event<int> OnOfferWallRewardEvent;

 private:
  void OnEnable() override;
  void OnDisable() override;

  int handler_ = 0;
};

}  // namespace tipper
