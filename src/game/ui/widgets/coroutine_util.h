#pragma once

#include "engine/core/routine.h"

namespace tipper {

/// Small routines shared by the UI widgets.
namespace CoroutineUtil {
/// Finishes once `time` seconds of real time have passed, whatever the time scale.
Routine WaitForRealSeconds(float time);
/// Seconds of this frame on the clock the UI follows: game time, or real time
/// while the game is frozen. Read each frame, so a wait begun before a freeze
/// goes on through it.
float UiFrameTime();
}  // namespace CoroutineUtil

}  // namespace tipper
