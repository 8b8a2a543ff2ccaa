#pragma once

#include <string>

#include "engine/canvas/pointer_events.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/services/sdk_manager.h"

namespace tipper {

class UiAnimation;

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

/// Draws the eye to a more-games button while the full-screen list is ready:
/// plays its flip book at once, then again `timeDuration` seconds of real time
/// after each play ended, each play followed by the named tween `uitweenname`.
class MoreGameAnimation : public Component {
 public:
  static void Describe(Type<MoreGameAnimation>& type);

  /// Real seconds a play of a flip book with extra passes lasts.
  static constexpr float kLoopingPlaySeconds = 0.5f;

  void EndPlayAnimation();

  Ref<SceneObject> hasObject;
  Ref<SceneObject> noObject;
  float timeDuration = 5;  ///< real seconds between plays
  Ref<UiAnimation> yoAnimation;
  float timer = 0;  ///< real seconds
  bool isPlaying = false;
  std::string uitweenname = "yojoShake";

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// Tells the player that no advert is there.
class NoADAvailable : public Component {
 public:
  static void Describe(Type<NoADAvailable>& type);
  void OnClick();
};

}  // namespace tipper
