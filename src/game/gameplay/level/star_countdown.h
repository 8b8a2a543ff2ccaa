#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace tipper {

class CarParkGameRule;
class RectTransform;
class Text;

/// While the level runs: the remaining time the player must beat to keep the
/// next star, and a signal each time a star is lost.
class ShowUIStarsContr : public Component {
 public:
  static void Describe(Type<ShowUIStarsContr>& type);
  static constexpr int kStarCount = 3;
  static constexpr float kCheckSeconds = 1;  ///< game time between checks

  /// "mm:ss" of whole minutes and seconds; 0 for a negative or non-number time.
  static std::string TimeText(float seconds);
  /// The star's position on the bar, from its threshold; 0 when the level has no time.
  static float StarX(float threshold, float totalTime, float startX, float endX);

  /// One check of the three thresholds against the remaining time.
  void FreshTime();
  /// Places the star images on the time bar.
  void FreshStar();

  Ref<CarParkGameRule> carParkGameRule;
  Ref<RectTransform> startPoint, endPoint;
  std::vector<Ref<RectTransform>> Stars;  ///< for g1st, g2st, g3st
  Ref<Text> StarText;
  float totalTime = 0;                               ///< seconds, the level's limit
  std::vector<bool> showStarFlag{true, true, true};  ///< star n - 1 still held
  /// Raised with the star's number (1 to 3) when it is lost; the scene plays its tween.
  Event<int> starLost;

 private:
  void OnEnable() override;
  Routine Check();
  /// The three thresholds g1st, g2st, g3st; false, logged, without a level record.
  bool Thresholds(float out[kStarCount]);
  void Lose(int star);
  bool started_ = false;
};

/// Shown only while the next level exists and is still locked.
class NextLevelIsUnlock : public Component {
 public:
  static void Describe(Type<NextLevelIsUnlock>& type);

 private:
  void OnEnable() override;
  bool checked_ = false;
};

}  // namespace tipper
