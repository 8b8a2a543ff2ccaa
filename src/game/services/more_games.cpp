#include "game/services/more_games.h"

#include "game/services/watch_ad_buttons.h"

namespace tipper {

void MoreGameButton::Describe(Type<MoreGameButton>& type) {
  type.Field("promotStateObject", &MoreGameButton::promotStateObject)
      .Field("unPromotStateObject", &MoreGameButton::unPromotStateObject)
      .Field("analyticsKeyWord", &MoreGameButton::analyticsKeyWord)
      .Field("showPublisherPage", &MoreGameButton::showPublisherPage)
      .Field("dialogType", &MoreGameButton::dialogType);
}

void MoreGameButton::OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType,
                                   const std::string& keyWrod) {
  if (SDKManager* facade = SDKManager::Instance()) {
    facade->OpenMoreGames(publisherPageFlag, dialogType, keyWrod);
  }
}

void MoreGameButton::ToggleActive(SceneObject* item, bool flag) { ToggleObjectActive(item, flag); }

void MoreGameButton::Refresh() {
  currentPromotFlag = SDKManager::CheckMoreGameHadLoadPromot(dialogType);
  ToggleActive(promotStateObject.get(), currentPromotFlag);
  ToggleActive(unPromotStateObject.get(), !currentPromotFlag);
}

void MoreGameButton::OnStart() { Refresh(); }
void MoreGameButton::OnFrame() { Refresh(); }

void MoreGameButton::OnPointerUp(PointerEventData&) {
  OpenMoreGames(showPublisherPage, dialogType, analyticsKeyWord);
}

void NoADAvailable::Describe(Type<NoADAvailable>& type) {
  type.Operation("OnClick", &NoADAvailable::OnClick);
}

void NoADAvailable::OnClick() { ShowNoAdvertNotice(object()); }

}  // namespace tipper
