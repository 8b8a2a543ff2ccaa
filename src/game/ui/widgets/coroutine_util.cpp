/*
 * Keeps UI timing going while the game's time scale is zero.
 */
#include "game/ui/widgets/coroutine_util.h"

#include "engine/core/runtime.h"
#include "game/foundation/time/time_manager.h"

namespace tipper::CoroutineUtil {

Routine WaitForRealSeconds(float time) {
  // A fixed deadline rather than a sum of frame times; zero or a negative time ends without
  // waiting a frame.
  const double until = Time::realtimeSinceStartup() + time;
  while (Time::realtimeSinceStartup() < until) co_await NextFrame();
}

float UiFrameTime() {
  return TimeManager::scale() != 0 ? Time::deltaTime() : Time::unscaledDeltaTime();
}

}  // namespace tipper::CoroutineUtil
