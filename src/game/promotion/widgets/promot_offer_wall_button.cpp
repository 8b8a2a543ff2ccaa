/*
 * Links scene objects to the offer wall, whose state and reward logic sit in PromotOfferWallList.
 * The button asks the wall for two flags on creation and on each frame, and switches its child
 * objects to match. The register gives the wall a handler while it is enabled and raises its own
 * event with the total of each claim.
 */
#include "game/promotion/widgets/promot_offer_wall_button.h"

#include <fmt/format.h>

#include "engine/canvas/layout.h"
#include "engine/core/object.h"
#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/widgets/promot_detail_fill_item.h"
#include "game/promotion/widgets/promot_offer_wall_list.h"

namespace tipper {

void PromotOfferWallButton::Describe(Type<PromotOfferWallButton>& type) {
  type.Field("childRootItem", &PromotOfferWallButton::childRootItem)
      .Field("rootLayoutElement", &PromotOfferWallButton::rootLayoutElement)
      .Field("waitCliamRewardStateItems", &PromotOfferWallButton::waitCliamRewardStateItems)
      .Field("notWaitClaimRewardStateItems", &PromotOfferWallButton::notWaitClaimRewardStateItems)
      .Operation("ShowOfferWall", &PromotOfferWallButton::ShowOfferWall)
      .Operation("TryClaimOfferWallReward", &PromotOfferWallButton::TryClaimOfferWallReward);
}

// Passing true means the reward look needs a registered reward handler as well as a clicked game
// that is now installed.
void PromotOfferWallButton::CheckButtonState() {
  offerWallFlag = PromotOfferWallList::CheckAllowOfferWallButton();
  waitCliamStateFlag = PromotOfferWallList::CheckNeedClaimReward(true);
  SetButtonState();
}

void PromotOfferWallButton::SetButtonState() {
  PromotDetailFillItem::SetActive(childRootItem.get(), offerWallFlag);
  // A hidden button takes no room in its row.
  SetIgnoreAutoLayout(rootLayoutElement.get(), !offerWallFlag);
  PromotDetailFillItem::SetActive(waitCliamRewardStateItems, waitCliamStateFlag);
  PromotDetailFillItem::SetActive(notWaitClaimRewardStateItems, !waitCliamStateFlag);
}

// Returns when the flag is unchanged, so the call on each frame marks the layout dirty only on a
// real change.
void PromotOfferWallButton::SetIgnoreAutoLayout(LayoutElement* layoutElement, bool ignoreFlag) {
  if (!layoutElement || layoutElement->ignoreLayout == ignoreFlag) return;
  layoutElement->ignoreLayout = ignoreFlag;
  layoutElement->SetDirty();
}

void PromotOfferWallButton::ShowOfferWall() { PromotOfferWallList::ShowOfferWall(); }

void PromotOfferWallButton::TryClaimOfferWallReward() {
  PromotOfferWallList::TryClaimOfferWallReward();
}

void PromotOfferWallRewardRegister::Describe(Type<PromotOfferWallRewardRegister>& type) {
  type.Field("OnOfferWallRewardEvent", &PromotOfferWallRewardRegister::OnOfferWallRewardEvent);
}

// While enabled, this handler also satisfies CheckHasAddRewardEvent, without which the wall
// refuses a claim.
void PromotOfferWallRewardRegister::OnEnable() {
  handler_ =
      PromotOfferWallList::AddRewardHandler([this](int value) { ReceiveOfferReward(value); });
}

void PromotOfferWallRewardRegister::OnDisable() {
  PromotOfferWallList::RemoveRewardHandler(handler_);
  // Ids start at 1, so 0 stands for no handler.
  handler_ = 0;
}

void PromotOfferWallRewardRegister::ReceiveOfferReward(int value) {
  PromotDebug::Log(fmt::format("{0}.ReceiveOfferReward. value:({1})", object().name(), value));
  OnOfferWallRewardEvent.Raise(value);
}

}  // namespace tipper
