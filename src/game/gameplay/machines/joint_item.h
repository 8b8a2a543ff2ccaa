#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"

namespace tipper {

class JointItem;

/// When a joint steps itself: each frame, never, or each physics step.
enum class JointUpdateType { kNormal = 0, kLate = 1, kFixed = 2 };
std::span<const EnumName<JointUpdateType>> EnumNames(JointUpdateType);

/// Called with the joint's own object when an action and its sub-steps are done.
using JointCallback = std::function<void(SceneObject&)>;

/// One step of a chain: which joint moves, which way, how long, between which limits.
struct JointItemConfigure {
  static void Describe(Struct<JointItemConfigure>& s);
  bool operator==(const JointItemConfigure&) const = default;

  Ref<JointItem> item;
  int targetDirection = 1;
  float targetTime = 1;  ///< seconds of a full travel; written to the joint
  Vec2 targetLimit{0};   ///< minimum, maximum; the joint keeps them afterwards

  /// Writes limits and time to the joint and starts it; a parent direction of 0 counts as 1.
  void BeginAction(JointCallback callback, int parentDirection) const;
};

/// A part of a machine that moves about or along one local axis between two
/// limits: the loader's boom and bucket, a ram, a link. Values pass between
/// components as whole percents of the range.
class JointItem : public Component {
 public:
  template <class T>
  static void DescribeCommon(Type<T>& type) {
    type.Field("actionTargetTime", &JointItem::actionTargetTime)
        .Field("actionDirection", &JointItem::actionDirection)
        .Field("actionCurrentValue", &JointItem::actionCurrentValue)
        .Field("actionLimit", &JointItem::actionLimit)
        .Field("xAxis", &JointItem::xAxis)
        .Field("yAxis", &JointItem::yAxis)
        .Field("zAxis", &JointItem::zAxis)
        .Field("updateType", &JointItem::updateType)
        .Operation("Init", static_cast<void (T::*)()>(&JointItem::Init))
        .Operation("EndAction", static_cast<void (T::*)()>(&JointItem::EndAction))
        .Operation("FreshItem", static_cast<void (T::*)()>(&JointItem::FreshItem))
        .Operation("GetCurrentValue",
                   static_cast<float (T::*)() const>(&JointItem::GetCurrentValue))
        .Operation("SetCurrentValue", static_cast<void (T::*)(float)>(&JointItem::SetCurrentValue))
        .Operation("GetCurrentValuePercent",
                   static_cast<int (T::*)() const>(&JointItem::GetCurrentValuePercent))
        .Operation("SetPercentValue", static_cast<void (T::*)(int)>(&JointItem::SetPercentValue));
  }

  /// Seconds of a full travel when an action begins (0 keeps the speed); a
  /// link's refresh period.
  float actionTargetTime = 0;
  /// 0 stopped; else the sign is the direction and the size multiplies the speed.
  int actionDirection = 0;
  Vec3 actionCurrentValue{0};  ///< degrees, a local position or a local scale, per axis
  Vec2 actionLimit{0};         ///< minimum, maximum
  bool xAxis = false, yAxis = false, zAxis = false;
  JointUpdateType updateType = JointUpdateType::kNormal;
  JointCallback endActionCallBack;

  virtual void Init() = 0;
  virtual void BeginAction(int direction, JointCallback callback) = 0;
  virtual void EndAction() = 0;
  virtual void FreshItem() = 0;

  /// The value of the chosen axis: x, else y, else z.
  float GetCurrentValue() const;
  /// Writes the chosen axis, unclamped, and applies it.
  virtual void SetCurrentValue(float value);
  /// 0 to 100, truncated; 0 when the limits are equal.
  int GetCurrentValuePercent() const;
  void SetPercentValue(int percent);

 protected:
  /// The index (0 x, 1 y, 2 z) a value is read and written on.
  int ValueAxis() const { return xAxis ? 0 : yAxis ? 1 : 2; }
  /// The first flagged axis, or -1: what stepping and aiming use.
  int StepAxis() const { return xAxis ? 0 : yAxis ? 1 : zAxis ? 2 : -1; }
  /// Puts the value on the part.
  virtual void Apply() {}
  /// One step of `direction` over `seconds`, clamped at the limits; true when a limit was hit.
  bool Advance(float speed, float direction, float seconds);
  /// Starts every sub-step with this joint's finish as their callback.
  void BeginSubSteps(std::vector<JointItemConfigure>& steps,
                     std::vector<Ref<SceneObject>>& finished,
                     const std::function<void(SceneObject&)>& finish) const;
  /// Records one finished part and calls back once all of them are in.
  void RecordFinish(SceneObject& part, size_t subSteps, std::vector<Ref<SceneObject>>& finished);
  static void Refresh(std::span<const Ref<JointItem>> items);
};

/// Axis `axis` (0 right, 1 up, 2 forward) of the rotation.
Vec3 AxisOf(Quat rotation, int axis);
/// The rotation turned the shortest way so that its axis `axis` points along `direction`.
Quat TurnAxisOnto(Quat rotation, int axis, Vec3 direction);

}  // namespace tipper
