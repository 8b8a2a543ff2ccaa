#pragma once

#include <string>

#include "engine/canvas/pointer_events.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/services/sdk_manager.h"

namespace tipper {

/// A button whose look follows whether a more-games page is there, and which opens it.
class MoreGameButton : public Component, public PointerUpHandler {
 public:
  static void Describe(Type<MoreGameButton>& type);

  static void OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType,
                            const std::string& keyWrod);
  static void ToggleActive(SceneObject* item, bool flag);

  bool currentPromotFlag = false;
  Ref<SceneObject> promotStateObject;
  Ref<SceneObject> unPromotStateObject;
  std::string analyticsKeyWord;
  bool showPublisherPage = false;
  MoreGameDialogType dialogType = MoreGameDialogType::SplashMoreGameList;

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnPointerUp(PointerEventData& event) override;
  void Refresh();
};

/// Tells the player that no advert is there.
class NoADAvailable : public Component {
 public:
  static void Describe(Type<NoADAvailable>& type);
  void OnClick();
};

}  // namespace tipper
