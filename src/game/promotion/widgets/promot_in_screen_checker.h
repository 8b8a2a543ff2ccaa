#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"

namespace tipper {

class Canvas;

/// Whether a card has really been seen: all its check points on screen for
/// `requireInScreenDuration` of real time without a break.
class PromotInScreenChecker : public Component {
 public:
  static void Describe(Type<PromotInScreenChecker>& type);

  /// True without a checker.
  static bool HasDisplayedInScreen(const PromotInScreenChecker* inScreenChecker);
  static void ResetCheckInScreen(PromotInScreenChecker* inScreenChecker);
  bool hasDisplayedInScreen() const;
  void CheckItems();
  /// Whether every check point is strictly inside the screen now.
  bool CheckInScreen();

  Ref<Canvas> parentCanvas;
  bool preCheckInScreenState = false;
  float requireInScreenDuration = 2;  ///< real seconds
  float currentInScreenDuration = 0;  ///< real seconds
  std::vector<Ref<SceneObject>> checkPointList;
  Vec2 screenPoint{0};
  Vec2 screenSize{0};

 private:
  void OnStart() override { CheckItems(); }
  void OnFrame() override;
};

}  // namespace tipper
