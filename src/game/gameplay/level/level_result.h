#pragma once

#include <string>

namespace tipper {

/// What a win pays: stars against the level's thresholds, their bonus over the
/// best stars so far, and the time bonus. Pure arithmetic, apart from the scene.
struct LevelResult {
  static constexpr int kStarCount = 3;
  static constexpr float kTimeBonusRate = 0.1f;  ///< coins a second left
  static constexpr float kFirstStarDelay = 1;    ///< seconds before "winOver" with no star
  static constexpr float kStarDelayStep = 0.3f;  ///< seconds more for each star earned

  /// Scores `timeLeft` seconds against the three thresholds, each on its own
  /// and strictly, with `bestStars` earned before and `money` coins a new star.
  static LevelResult Score(float timeLeft, const float (&thresholds)[kStarCount], int bestStars,
                           int money);

  bool star[kStarCount] = {false, false, false};  ///< threshold n - 1 beaten
  int stars = 0;                                  ///< 0 to 3
  int newStars = 0;                               ///< above the best so far
  int starBonus = 0;                              ///< coins
  int timeBonus = 0;                              ///< coins
  /// Seconds of real time from the win panel to "winOver".
  float overDelay = kFirstStarDelay;
};

/// "MM:SS" of a countdown; below zero reads "00:00".
std::string GameTimeText(float seconds);

}  // namespace tipper
