#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/two_bone_ik.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace tipper {

class Model;
struct AnimationClip;

/// The four limb ends an animator can pull towards goals.
enum class IKGoal { kLeftFoot, kRightFoot, kLeftHand, kRightHand };
/// The middle joints that bend towards hints; each belongs to the goal of the same number.
enum class IKHint { kLeftKnee, kRightKnee, kLeftElbow, kRightElbow };

inline constexpr EnumName<IKGoal> kIKGoalNames[] = {{"LeftFoot", IKGoal::kLeftFoot},
                                                    {"RightFoot", IKGoal::kRightFoot},
                                                    {"LeftHand", IKGoal::kLeftHand},
                                                    {"RightHand", IKGoal::kRightHand}};
constexpr std::span<const EnumName<IKGoal>> EnumNames(IKGoal) { return kIKGoalNames; }
inline constexpr EnumName<IKHint> kIKHintNames[] = {{"LeftKnee", IKHint::kLeftKnee},
                                                    {"RightKnee", IKHint::kRightKnee},
                                                    {"LeftElbow", IKHint::kLeftElbow},
                                                    {"RightElbow", IKHint::kRightElbow}};
constexpr std::span<const EnumName<IKHint>> EnumNames(IKHint) { return kIKHintNames; }

/// A named state: a clip of the animator's model and how it plays.
struct AnimatorState {
  static void Describe(Struct<AnimatorState>& s);
  std::string name;
  std::string clip;  ///< the model's animation of that name
  float speed = 1;   ///< times the animator's speed
  bool loop = true;  ///< else it holds its last pose
  bool operator==(const AnimatorState&) const = default;
};

/// Which nodes of the model make up a limb: shoulder or hip, elbow or knee, hand or foot.
struct AnimatorLimb {
  static void Describe(Struct<AnimatorLimb>& s);
  IKGoal goal = IKGoal::kLeftHand;
  std::string upper, lower, end;  ///< node names
  bool operator==(const AnimatorLimb&) const = default;
};

/// Plays the animations of a glTF model on the objects below it named as the
/// model's nodes: named states, layers that override the ones beneath for the
/// nodes they move, cross-fades, and two-bone inverse kinematics on the limbs.
/// Runs before the other late hooks, so they see this frame's pose.
class Animator : public Component {
 public:
  static void Describe(Type<Animator>& type);

  /// Layers a state can play on; layer 0 is the base.
  static constexpr int kLayerCount = 4;

  /// Asset path of the glTF model whose clips the states name.
  std::string model;
  std::vector<AnimatorState> states;
  /// Played on layer 0 when enabled; empty plays nothing.
  std::string defaultState;
  /// Times game time for every state.
  float speed = 1;
  std::vector<AnimatorLimb> limbs;
  /// Raised each frame with the base layer's index (0) once the clips have
  /// posed the nodes and before the limbs are solved: the moment to set goals and hints.
  Event<int> ikPass;

  /// Starts `state` on `layer` from `normalizedTime` (0 the start, 1 the end).
  void Play(std::string state, int layer, float normalizedTime);
  /// Blends from what `layer` plays to `state`, from its start, over `duration` seconds.
  void CrossFade(std::string state, float duration, int layer);
  /// The state `layer` is playing or fading to; empty when none.
  std::string CurrentState(int layer) const;
  bool IsInState(int layer, std::string state) const { return CurrentState(layer) == state; }
  /// How far through its clip the current state of `layer` is; looping counts up past 1.
  float NormalizedTime(int layer) const;

  void SetIKPosition(IKGoal goal, Vec3 position);
  void SetIKRotation(IKGoal goal, Quat rotation);
  void SetIKPositionWeight(IKGoal goal, float weight);
  void SetIKRotationWeight(IKGoal goal, float weight);
  void SetIKHintPosition(IKHint hint, Vec3 position);
  void SetIKHintPositionWeight(IKHint hint, float weight);
  float GetIKPositionWeight(IKGoal goal) const { return GoalOf(goal).positionWeight; }

  /// Moves time on by `seconds` of game time (times `speed`) and poses the
  /// nodes; the late hook calls it with the frame time.
  void Evaluate(float seconds);

  void OnEnable() override;
  void OnLateFrame() override;

 private:
  struct Playing {
    int state = -1;
    float time = 0;  ///< seconds into its clip
  };
  struct Layer {
    Playing current, previous;
    float fade = 0;         ///< seconds the cross-fade takes; 0 when none
    float fadeElapsed = 0;  ///< seconds
  };
  struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
  };
  struct Bone {
    std::string name;
    Ref<Transform> transform;
    Pose rest;  ///< as found when bound
  };

  void Bind();
  int FindState(std::string_view name) const;
  const AnimationClip* ClipOf(int state) const;
  float DurationOf(int state) const;
  int BoneIndex(std::string_view name) const;
  /// Writes what `playing` samples into the poses of the bones it moves and marks them.
  void Sample(const Playing& playing, std::vector<Pose>& poses, std::vector<bool>& moved) const;
  void Advance(Layer& layer, float seconds);
  void SolveLimbs();
  TwoBoneGoal& GoalOf(IKGoal goal) { return goals_[static_cast<size_t>(goal)]; }
  const TwoBoneGoal& GoalOf(IKGoal goal) const { return goals_[static_cast<size_t>(goal)]; }

  std::shared_ptr<Model> model_;
  std::string boundModel_;
  std::vector<Bone> bones_;
  std::vector<bool> posed_;  ///< by a clip or a goal last frame, a bone at a time
  std::array<Layer, kLayerCount> layers_;
  std::array<TwoBoneGoal, 4> goals_;
  bool bound_ = false;
};

}  // namespace tipper
