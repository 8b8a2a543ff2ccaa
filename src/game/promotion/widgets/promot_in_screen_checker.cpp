/*
 * Measures how long a card's check points have been on screen together, and reports the card as
 * seen once that reaches the required time. OnFrame asks CheckInScreen about the current frame,
 * then adds to the running time or zeroes it. The static helpers accept a null checker, which
 * counts as already seen. An empty point list turns the check off.
 */
#include "game/promotion/widgets/promot_in_screen_checker.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/scene/screen.h"

namespace tipper {

void PromotInScreenChecker::Describe(Type<PromotInScreenChecker>& type) {
  type.Field("requireInScreenDuration", &PromotInScreenChecker::requireInScreenDuration)
      .Field("checkPointList", &PromotInScreenChecker::checkPointList);
}

bool PromotInScreenChecker::HasDisplayedInScreen(const PromotInScreenChecker* inScreenChecker) {
  return !inScreenChecker || inScreenChecker->hasDisplayedInScreen();
}

void PromotInScreenChecker::ResetCheckInScreen(PromotInScreenChecker* inScreenChecker) {
  if (inScreenChecker && !inScreenChecker->checkPointList.empty())
    inScreenChecker->currentInScreenDuration = 0;
}

bool PromotInScreenChecker::hasDisplayedInScreen() const {
  return checkPointList.empty() || currentInScreenDuration >= requireInScreenDuration;
}

void PromotInScreenChecker::CheckItems() {
  // The canvas draws over the screen in pixels, so its rectangles need no camera.
  if (!parentCanvas) parentCanvas = object().GetComponentInParent<Canvas>();
}

bool PromotInScreenChecker::CheckInScreen() {
  screenSize = Vec2(Screen::size());
  for (const Ref<SceneObject>& point : checkPointList) {
    if (!point || !point->activeInHierarchy()) return false;
    const auto* rect = dynamic_cast<const RectTransform*>(&point->transform());
    if (!rect) return false;
    const Rect r = rect->screenRect();
    screenPoint = r.center();
    // The negated form makes a NaN centre count as off screen, as does a centre exactly on the
    // edge.
    if (!(screenPoint.x > 0 && screenPoint.x < screenSize.x && screenPoint.y > 0 &&
          screenPoint.y < screenSize.y))
      return false;
  }
  return true;
}

void PromotInScreenChecker::OnFrame() {
  // Counting stops once the time is reached, so leaving the screen later does not undo it;
  // ResetCheckInScreen does.
  if (hasDisplayedInScreen()) return;
  if (!parentCanvas) CheckItems();
  preCheckInScreenState = parentCanvas && CheckInScreen();
  // With 2 seconds required, 1.9 seconds in view followed by one frame out starts again from 0.
  currentInScreenDuration =
      preCheckInScreenState ? currentInScreenDuration + Time::unscaledDeltaTime() : 0;
}

}  // namespace tipper
