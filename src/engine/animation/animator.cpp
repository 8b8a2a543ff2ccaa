/*
 * Poses the objects below an animator from its model's clips, then bends limbs towards their
 * goals. Bind pairs model nodes with objects and notes their rest pose; from then on a bone is an
 * index shared by bones_, posed_ and the pose lists. Play and CrossFade only change what a layer
 * is playing, and the objects follow at the next Evaluate. Evaluate builds the pose from rest,
 * layer upon layer, writes it to the transforms, raises ikPass and solves the limbs, in that
 * order.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/model.h"

namespace tipper {

namespace {

/// Before the other late hooks, so they see this frame's pose.
constexpr int kAnimatorOrder = -50;

// Clip values hold x, y, z, w while the constructor takes w first, so (0, 0, 0, 1) is no rotation.
// Normalising takes out the change of length that blending between keys can cause.
Quat ToQuat(Vec4 v) { return glm::normalize(Quat(v.w, v.x, v.y, v.z)); }

}  // namespace

void AnimatorState::Describe(Struct<AnimatorState>& s) {
  s.Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("speed", &AnimatorState::speed)
      .Field("loop", &AnimatorState::loop);
}

void AnimatorLimb::Describe(Struct<AnimatorLimb>& s) {
  s.Field("goal", &AnimatorLimb::goal)
      .Field("upper", &AnimatorLimb::upper)
      .Field("lower", &AnimatorLimb::lower)
      .Field("end", &AnimatorLimb::end);
}

void Animator::Describe(Type<Animator>& type) {
  type.Field("model", &Animator::model)
      .Field("states", &Animator::states)
      .Field("defaultState", &Animator::defaultState)
      .Field("speed", &Animator::speed)
      .Field("limbs", &Animator::limbs)
      .Field("ikPass", &Animator::ikPass)
      .Operation("Play", &Animator::Play)
      .Operation("CrossFade", &Animator::CrossFade)
      .Operation("CurrentState", &Animator::CurrentState)
      .Operation("IsInState", &Animator::IsInState)
      .Operation("NormalizedTime", &Animator::NormalizedTime)
      .Operation("SetIKPosition", &Animator::SetIKPosition)
      .Operation("SetIKRotation", &Animator::SetIKRotation)
      .Operation("SetIKPositionWeight", &Animator::SetIKPositionWeight)
      .Operation("SetIKRotationWeight", &Animator::SetIKRotationWeight)
      .Operation("SetIKHintPosition", &Animator::SetIKHintPosition)
      .Operation("SetIKHintPositionWeight", &Animator::SetIKHintPositionWeight)
      .Order(kAnimatorOrder);
}

// The default state starts only when layer 0 has none, so enabling the animator again carries on
// with what it was playing.
void Animator::OnEnable() {
  Bind();
  if (!defaultState.empty() && layers_[0].current.state < 0) Play(defaultState, 0, 0);
}

void Animator::OnLateFrame() { Evaluate(Time::deltaTime()); }

// Does nothing while the model path is unchanged, so every entry point can call it. bound_ is set
// before loading, so a model that fails to load is not tried again each frame. Objects or limbs
// added later are not picked up until the path changes.
void Animator::Bind() {
  if (bound_ && boundModel_ == model) return;
  bound_ = true;
  boundModel_ = model;
  bones_.clear();
  posed_.clear();
  model_ = model.empty() ? nullptr : Model::Load(model);
  if (!model_) return;
  // Every node of the model that has an object of its name below this one.
  std::vector<std::string> missing;
  for (const Model::Node& node : model_->nodes()) {
    // Nodes without a name cannot be matched, and of several nodes with one name the first takes
    // the bone.
    if (node.name.empty() || BoneIndex(node.name) >= 0) continue;
    SceneObject* found = nullptr;
    // The walk visits the whole tree but keeps the first match, and it leaves out the animator's
    // own object even if its name fits.
    object().ForEachInTree([&](SceneObject& candidate) {
      if (!found && &candidate != &object() && candidate.name() == node.name) found = &candidate;
    });
    // A node with no object gets no bone, and Sample later skips the channels that move it.
    if (!found) continue;
    Transform& t = found->transform();
    // The rest pose is the local transform at this moment, so whatever has moved the object before
    // binding becomes part of it.
    bones_.push_back(
        {node.name, Ref<Transform>(&t), {t.localPosition(), t.localRotation(), t.localScale()}});
  }
  for (const AnimatorLimb& limb : limbs) {
    for (const std::string* name : {&limb.upper, &limb.lower, &limb.end}) {
      if (BoneIndex(*name) < 0) missing.push_back(*name);
    }
  }
  for (const std::string& name : missing) {
    Log::Error("{}: Animator: the limb's node \"{}\" is not below it", object().Path(), name);
  }
}

int Animator::BoneIndex(std::string_view name) const {
  for (size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// State -1 means that nothing is playing and gives null here, as does an index past the end of a
// shortened list.
const AnimationClip* Animator::ClipOf(int state) const {
  if (!model_ || state < 0 || state >= int(states.size())) return nullptr;
  return model_->FindClip(states[state].clip);
}

float Animator::DurationOf(int state) const {
  const AnimationClip* clip = ClipOf(state);
  return clip ? clip->duration : 0;
}

// Every check comes before the layer is touched, so a call that fails leaves the layer playing as
// it was.
void Animator::Play(std::string state, int layer, float normalizedTime) {
  Bind();
  const int index = FindState(state);
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("{}: Animator has no layer {}", object().Path(), layer);
    return;
  }
  if (index < 0) {
    Log::Error("{}: Animator has no state \"{}\"", object().Path(), state);
    return;
  }
  if (!ClipOf(index)) {
    Log::Error("{}: Animator state \"{}\": {} has no clip \"{}\"", object().Path(), state, model,
               states[index].clip);
    return;
  }
  Layer& l = layers_[layer];
  const float start = std::isfinite(normalizedTime) ? normalizedTime : 0;
  // Turns the fraction into seconds: 0.5 of a 2 second clip starts at 1 second.
  l.current = {index, start * DurationOf(index)};
  // Forgets the state being faded from, so a cross-fade under way is cut off.
  l.previous = {};
  l.fade = 0;
  l.fadeElapsed = 0;
}

void Animator::CrossFade(std::string state, float duration, int layer) {
  // Written this way round so that a duration that is not a number also counts as no fade.
  if (!(duration > 0)) {
    Play(std::move(state), layer, 0);
    return;
  }
  Bind();
  const int index = FindState(state);
  if (layer < 0 || layer >= kLayerCount || index < 0 || !ClipOf(index)) {
    Play(std::move(state), layer, 0);  // says what is wrong
    return;
  }
  Layer& l = layers_[layer];
  // Fading again to where it already goes would restart the fade every call.
  if (l.current.state == index) return;
  // Only one earlier state is kept. If a fade from A to B is interrupted by C, the blend runs from
  // B to C and A is dropped. On an idle layer the earlier state is -1, and the new one fades in
  // from the pose beneath.
  l.previous = l.current;
  l.current = {index, 0};
  l.fade = duration;
  l.fadeElapsed = 0;
}

std::string Animator::CurrentState(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  const int state = layers_[layer].current.state;
  return state >= 0 && state < int(states.size()) ? states[state].name : std::string();
}

float Animator::NormalizedTime(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return 0;
  const Playing& p = layers_[layer].current;
  return Maths::SafeDivide(p.time, DurationOf(p.state));
}

void Animator::SetIKPosition(IKGoal goal, Vec3 position) { GoalOf(goal).position = position; }
void Animator::SetIKRotation(IKGoal goal, Quat rotation) {
  // A zero quaternion cannot be normalised, so it becomes no rotation.
  GoalOf(goal).rotation = glm::length(rotation) > 0 ? glm::normalize(rotation) : Quat(1, 0, 0, 0);
}
void Animator::SetIKPositionWeight(IKGoal goal, float weight) {
  // The finite test comes first because clamping does not reliably remove a value that is not a
  // number.
  GoalOf(goal).positionWeight = std::isfinite(weight) ? Maths::Clamp01(weight) : 0;
}
void Animator::SetIKRotationWeight(IKGoal goal, float weight) {
  GoalOf(goal).rotationWeight = std::isfinite(weight) ? Maths::Clamp01(weight) : 0;
}
// A hint belongs to the limb of the goal with the same number.
void Animator::SetIKHintPosition(IKHint hint, Vec3 position) {
  GoalOf(static_cast<IKGoal>(hint)).hint = position;
}
void Animator::SetIKHintPositionWeight(IKHint hint, float weight) {
  GoalOf(static_cast<IKGoal>(hint)).hintWeight = std::isfinite(weight) ? Maths::Clamp01(weight) : 0;
}

// Moves both states of a fade on, each at its own speed. Looping time is left to grow and is
// wrapped only in Sample: 5 seconds into a 2 second clip is sampled at 1 second, while
// NormalizedTime gives 2.5.
void Animator::Advance(Layer& layer, float seconds) {
  auto step = [&](Playing& p) {
    if (p.state < 0) return;
    const AnimatorState& state = states[p.state];
    const float duration = DurationOf(p.state);
    p.time += seconds * state.speed;
    if (duration <= 0 || !std::isfinite(p.time)) {
      p.time = 0;
    } else if (!state.loop) {
      // Clamped at both ends, so a state played backwards stops on its first pose.
      p.time = std::clamp(p.time, 0.0f, duration);
    }
  };
  step(layer.current);
  step(layer.previous);
  if (layer.fade > 0) {
    // The absolute value lets a fade finish even when a negative speed plays the clips backwards.
    layer.fadeElapsed += std::abs(seconds);
    if (layer.fadeElapsed >= layer.fade) {
      layer.fade = 0;
      layer.fadeElapsed = 0;
      layer.previous = {};
    }
  }
}

// Overwrites only the properties the clip has channels for. The rest keep what the caller passed
// in, which is how an upper layer lets the ones beneath show through.
void Animator::Sample(const Playing& playing, std::vector<Pose>& poses,
                      std::vector<bool>& moved) const {
  const AnimationClip* clip = ClipOf(playing.state);
  if (!clip) return;
  const float time =
      states[playing.state].loop ? Maths::Repeat(playing.time, clip->duration) : playing.time;
  for (const AnimationChannel& channel : clip->channels) {
    const int bone = BoneIndex(channel.node);
    if (bone < 0) continue;
    const Vec4 v = channel.Sample(time);
    Pose& pose = poses[bone];
    switch (channel.property) {
      case AnimationChannel::Property::kPosition:
        pose.position = Vec3(v);
        break;
      case AnimationChannel::Property::kRotation:
        pose.rotation = ToQuat(v);
        break;
      case AnimationChannel::Property::kScale:
        pose.scale = Vec3(v);
        break;
    }
    moved[bone] = true;
  }
}

void Animator::Evaluate(float seconds) {
  Bind();
  if (!model_ || bones_.empty()) return;
  // A speed or frame time that is not finite holds the pose still for this frame.
  const float step = std::isfinite(seconds * speed) ? seconds * speed : 0;
  std::vector<Pose> pose(bones_.size());
  std::vector<bool> moved(bones_.size(), false);
  // Starts from rest instead of the objects' present transforms, which still hold last frame's
  // limb solving.
  for (size_t i = 0; i < bones_.size(); ++i) pose[i] = bones_[i].rest;
  for (Layer& layer : layers_) {
    if (layer.current.state < 0) continue;
    Advance(layer, step);
    // Both sides of a fade start from the pose of the layers beneath, so a bone moved by only one
    // of the clips blends to or from that pose.
    std::vector<Pose> to = pose;
    Sample(layer.current, to, moved);
    // Read after Advance, which sets it to 0 when the fade is over, so the division below has a
    // positive divisor.
    if (layer.fade > 0) {
      std::vector<Pose> from = pose;
      Sample(layer.previous, from, moved);
      // A fade of 0.5 s that is 0.125 s in gives 0.25: a quarter of the new state and three
      // quarters of the old.
      const float w = Maths::Clamp01(layer.fadeElapsed / layer.fade);
      for (size_t i = 0; i < pose.size(); ++i) {
        to[i].position = glm::mix(from[i].position, to[i].position, w);
        to[i].rotation = Maths::Slerp(from[i].rotation, to[i].rotation, w);
        to[i].scale = glm::mix(from[i].scale, to[i].scale, w);
      }
    }
    pose = std::move(to);
  }
  // Marks the bones of pulled limbs so that they are put back to the clip or rest pose before
  // being solved again; otherwise each solve would build on the last. The weights are those set
  // before this frame's ikPass.
  for (const AnimatorLimb& limb : limbs) {
    const TwoBoneGoal& goal = GoalOf(limb.goal);
    if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
    for (const std::string* name : {&limb.upper, &limb.lower, &limb.end}) {
      if (const int bone = BoneIndex(*name); bone >= 0) moved[bone] = true;
    }
  }
  // What was posed last frame and is not now goes back to rest, so neither a
  // clip faded out nor a pull whose weight fell to 0 leaves its mark.
  posed_.resize(bones_.size(), false);
  // A bone is written if it was posed in this frame or the last. One posed in frame 10 and not in
  // 11 gets its rest pose in 11, and from 12 on is left alone for other code to move.
  for (size_t i = 0; i < bones_.size(); ++i) {
    const bool now = moved[i];
    moved[i] = now || posed_[i];
    posed_[i] = now;
  }
  for (size_t i = 0; i < bones_.size(); ++i) {
    // The object may have been destroyed since binding, so the reference is tested each time.
    if (!moved[i] || !bones_[i].transform) continue;
    Transform& t = *bones_[i].transform;
    t.SetLocalPosition(pose[i].position);
    t.SetLocalRotation(pose[i].rotation);
    t.SetLocalScale(pose[i].scale);
  }
  // Raised after the transforms are written, so listeners see the clip's pose, and before solving,
  // so goals they set count in this same frame.
  ikPass.Raise(0);
  SolveLimbs();
}

// Reads the weights again because ikPass may have changed them. A limb with a missing node or a
// destroyed object is skipped, and Bind has already logged the names it could not find.
void Animator::SolveLimbs() {
  for (const AnimatorLimb& limb : limbs) {
    const TwoBoneGoal& goal = GoalOf(limb.goal);
    if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
    const int upper = BoneIndex(limb.upper), lower = BoneIndex(limb.lower),
              end = BoneIndex(limb.end);
    if (upper < 0 || lower < 0 || end < 0) continue;
    if (!bones_[upper].transform || !bones_[lower].transform || !bones_[end].transform) continue;
    // Limbs are solved in list order, each on the transforms as the earlier ones left them.
    SolveTwoBone(*bones_[upper].transform, *bones_[lower].transform, *bones_[end].transform, goal);
  }
}

}  // namespace tipper
