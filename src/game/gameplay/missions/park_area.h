#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace tipper {

class ParkTriger;
class UiImage;

/// The screen progress bar of a parking goal (the packaged template "ParkInfo").
class ParkInfo : public Component {
 public:
  static void Describe(Type<ParkInfo>& type);
  static constexpr const char* kTemplate = "ParkInfo";

  void SetBar(float t);

  Ref<UiImage> bar;
};

/// A parking goal: a centre trigger and four side triggers on the ground. It is
/// met when a vehicle's sensor has stood in the centre, clear of every side and
/// slowly enough, for `completeTime`; unloading areas also want the right heading.
class ParkArea : public Component {
 public:
  static void Describe(Type<ParkArea>& type);
  static constexpr const char* kEffectName = "effect";
  static constexpr const char* kDefaultMessage = "ParkComplete";
  static constexpr int kSideCount = 4;
  static constexpr float kMaxUnloadAngle = 20;  ///< degrees off the area's heading
  static constexpr float kMaxFullSpeed = 1;     ///< m/s; faster fills half the bar at most
  static constexpr float kRollingFillShare = 0.5f;

  /// Shows or hides the area's marker, its child named "effect".
  void TogleEffect(bool flag);

  std::vector<Ref<ParkTriger>> Sides;
  Ref<ParkTriger> center;
  float time = 0;          ///< seconds stood in the centre
  float completeTime = 2;  ///< seconds needed
  float progress = 0;      ///< time / completeTime as of the last counted frame
  bool succeed = false;    ///< met; the area does nothing more
  std::string ParkCompleteSendMessge = kDefaultMessage;
  float targetSpeed = 0;  ///< m/s, horizontal, of the parked vehicle
  Ref<ParkInfo> bar;
  bool setActiveFalse = false;
  Ref<Transform> effectTransfrom;

 private:
  void OnFrame() override;
  bool AnySideTouched() const;
  void ShowBar();
  void DropBar();
  void Complete(Transform& target);
};

}  // namespace tipper
