#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

class JointItem;
class JointItemSequenceAction;
class LoaderAnimator;
class VehiclePositionAiControl;

/// What the loader is doing by script, for the camera.
enum class ActionFlags { None = 0, LoadObject = 1, UnloadObject = 2 };

/// The loader's arm side of its scripted work cycles. A load cycle drives to the
/// heap, scoops and backs off; an unload cycle drives to the truck, lifts, tips
/// and backs off. Each cycle is a queue of steps run strictly one after another;
/// the level starts them by posting "LoadObject" and "UnloadObject".
class LoaderJointAnimator : public Component {
 public:
  static void Describe(Type<LoaderJointAnimator>& type);
  using Continuation = std::function<void()>;
  using Step = std::function<void(Continuation)>;
  /// Seconds before the tip's first stroke ends that "UnloadOres" goes out.
  static constexpr float kUnloadOresLead = 0.5f;

  Ref<LoaderAnimator> carTarget;
  Ref<VehiclePositionAiControl> aiControl;
  bool inActionState = false;  ///< a step is running
  bool inLoadState = false, inUnloadState = false;
  Ref<Transform> targetLoadPosition, targetUnloadPosition;
  float loaderBackwardOffset = 1;          ///< metres added to a load cycle's backward move
  float loaderForwardOffset = 1;           ///< metres added to a load cycle's forward move
  std::vector<float> carsMoveOffsetValue;  ///< metres, per player vehicle

  Ref<JointItemSequenceAction> upShovelToTopSequence, upShovelToUnloadSequence,
      downShovelToHoldSequence, upShovelToHoldSequence, downShovelToBottomSequence;
  bool inUpShovelToTopState = false, inUpShovelToUnloadState = false,
       inDownShovelToHoldState = false, inUpShovelToHoldState = false,
       inDownShovelToBottomState = false, inKeepUnloadState = false;
  float keepUnloadStateDuration = 1;  ///< seconds of real time

  Ref<SceneObject> tempOres;  ///< the ore shown in the shovel
  bool hasShowOres = false;
  Ref<Transform> shovelAirCollider;  ///< hidden once the shovel has tipped
  bool lockPositionFlag = false;     ///< only vertical motion while set

  /// The forward and backward distance for the player's vehicle.
  float carMoveOffset() const;

  void Init();
  void LoadObject() { LoadObject(nullptr); }
  void LoadObject(Continuation callback);
  void UnloadObject() { UnloadObject(nullptr); }
  void UnloadObject(Continuation callback);
  void NextMission();

  void MoveToLoadPositionAction(Continuation next);
  void MoveToUnloadPositionAction(Continuation next);
  void UpShovelToTopAction(Continuation next);
  void UpShovelToUnloadAction(Continuation next);
  void KeepUnloadStateAction(Continuation next);
  void DownShovelToHoldAction(Continuation next);
  void UpShovelToHoldAction(Continuation next);
  void DownShovelToBottomAction(Continuation next);
  void CarForward(Continuation next);
  void CarBackward(Continuation next);

  void ShowOres();
  void DestroyOreInstances();
  void ToggleAllActionState(bool flag);

  /// Hands the loader back to the player, unless the player has been given the
  /// truck meanwhile.
  void HandBack();
  /// Takes the loader from the player.
  void TakeControl();

 private:
  struct PoseStep {
    Ref<JointItemSequenceAction>* chain;
    bool* flag;
    const char* name;
  };
  /// The limits and speed of a joint before a chain narrowed them.
  struct JointSetting {
    Vec2 limit;
    float targetTime;
    float speed;
  };

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  void RunCycle(ActionFlags action, std::vector<Step> steps, Continuation callback);
  void EndCycle(ActionFlags action);
  void MoveTo(const Ref<Transform>& target, const char* name, Continuation next);
  void RunPose(const PoseStep& pose, Continuation next, const std::function<void()>& started);
  void ClearPoseFlags();
  void KeepSettings(JointItemSequenceAction& chain);
  void RestoreSettings();
  std::vector<Ref<JointItemSequenceAction>*> Chains();

  std::deque<Step> missionActionList;
  Continuation loadStateCallBack, unloadStateCallBack;
  Continuation moveToLoadPositionCallBack, moveToUnloadPositionCallBack;
  std::vector<std::pair<Ref<JointItem>, JointSetting>> kept_;
  bool initialised_ = false;
};

}  // namespace tipper
