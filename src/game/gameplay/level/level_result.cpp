#include "game/gameplay/level/level_result.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace tipper {

namespace {
constexpr int kSecondsPerMinute = 60;
}  // namespace

LevelResult LevelResult::Score(float timeLeft, const float (&thresholds)[kStarCount], int bestStars,
                               int money) {
  LevelResult result;
  if (!std::isfinite(timeLeft)) timeLeft = 0;
  for (int i = 0; i < kStarCount; ++i) {
    result.star[i] = timeLeft > thresholds[i];
    if (!result.star[i]) continue;
    ++result.stars;
    // The first star moves "winOver" to 1.3 s, each further one 0.3 s more.
    result.overDelay += kStarDelayStep;
  }
  if (result.stars > bestStars) {
    result.newStars = result.stars - std::max(bestStars, 0);
    result.starBonus = money * result.newStars;
  }
  result.timeBonus = std::max(0, static_cast<int>(timeLeft * kTimeBonusRate));
  return result;
}

std::string GameTimeText(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  int minutes = static_cast<int>(seconds / kSecondsPerMinute);
  int rest = static_cast<int>(seconds - static_cast<float>(minutes * kSecondsPerMinute));
  return fmt::format("{:02}:{:02}", minutes, rest);
}

}  // namespace tipper
