/*
 * Keeps more-games buttons in step with what is loaded and opens the list when they are pressed.
 * The button itself re-reads its state each frame, while the animation component waits for the
 * full-screen list and then alternates between a flip book and a pause timed in real seconds. A
 * play passes through one common end step, which restarts the pause and shows the closing tween.
 */
#include "game/services/more_games.h"

#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "game/promotion/widgets/promot_more_games_list.h"
#include "game/services/watch_ad_buttons.h"
#include "game/ui/tweens/ui_tween.h"
#include "game/ui/widgets/flip_book.h"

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

// Read again each frame because a page can finish loading while the button is visible. The two
// objects get opposite states.
void MoreGameButton::Refresh() {
  currentPromotFlag = SDKManager::CheckMoreGameHadLoadPromot(dialogType);
  ToggleActive(promotStateObject.get(), currentPromotFlag);
  ToggleActive(unPromotStateObject.get(), !currentPromotFlag);
}

void MoreGameButton::OnStart() { Refresh(); }
void MoreGameButton::OnFrame() { Refresh(); }

void MoreGameButton::OnPointerUp(PointerEventData&) {
  // The press opens the list in either look; currentPromotFlag does not block it.
  OpenMoreGames(showPublisherPage, dialogType, analyticsKeyWord);
}

void MoreGameAnimation::Describe(Type<MoreGameAnimation>& type) {
  type.Field("hasObject", &MoreGameAnimation::hasObject, Required)
      .Field("noObject", &MoreGameAnimation::noObject)
      .Field("timeDuration", &MoreGameAnimation::timeDuration)
      .Field("yoAnimation", &MoreGameAnimation::yoAnimation)
      .Field("timer", &MoreGameAnimation::timer)
      .Field("isPlaying", &MoreGameAnimation::isPlaying)
      .Field("uitweenname", &MoreGameAnimation::uitweenname)
      .Operation("EndPlayAnimation", &MoreGameAnimation::EndPlayAnimation);
}

// The first play comes as soon as the list is ready.
void MoreGameAnimation::OnStart() { timer = timeDuration; }

void MoreGameAnimation::OnFrame() {
  const bool ready = PromotMoreGamesList::Instance().readyToShow();
  ToggleObjectActive(hasObject.get(), ready);
  ToggleObjectActive(noObject.get(), !ready);
  // The timer stands still while the list is not ready or hasObject is missing.
  if (!hasObject || !hasObject->activeSelf()) return;
  timer += Time::unscaledDeltaTime();
  // With timeDuration 5 the timer starts at 5, so a first ready frame of 0.02 seconds gives 5.02
  // and a play begins.
  if (isPlaying || timer <= timeDuration) return;
  isPlaying = true;
  // Without a flip book the play ends at once and just the tween is shown.
  if (!yoAnimation) {
    EndPlayAnimation();
    return;
  }
  if (yoAnimation->loop <= 0) {
    // The flip book may finish after this component is gone, so the callback holds a Ref and tests
    // it.
    yoAnimation->PlayOnce([self = Ref<MoreGameAnimation>(this)] {
      if (self) self->EndPlayAnimation();
    });
    return;
  }
  // A flip book of several passes is not waited for: the play ends after a
  // fixed while, and its passes go on under the tween.
  yoAnimation->PlayOnce(nullptr);
  Tweens::DelayedCall(*this, kLoopingPlaySeconds, [this] { EndPlayAnimation(); }).SetUnscaled();
}

void MoreGameAnimation::EndPlayAnimation() {
  // Reset at the end of a play, not at its start, so the pause does not include the play's own
  // length.
  timer = 0;
  isPlaying = false;
  UITween::ShowTween(uitweenname);
}

void NoADAvailable::Describe(Type<NoADAvailable>& type) {
  type.Operation("OnClick", &NoADAvailable::OnClick);
}

void NoADAvailable::OnClick() { ShowNoAdvertNotice(object()); }

}  // namespace tipper
