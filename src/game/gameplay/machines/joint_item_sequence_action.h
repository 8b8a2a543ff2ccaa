#pragma once

#include <functional>
#include <vector>

#include "game/gameplay/machines/joint_item.h"

namespace tipper {

/// Runs a chain of joint steps one after another, with two parallel chains
/// whose entry n starts together with main step n. It ends when the last main
/// step ends; parallel entries are never waited for.
class JointItemSequenceAction : public Component {
 public:
  static void Describe(Type<JointItemSequenceAction>& type);

  bool inSequenceActionState = false;
  std::vector<JointItemConfigure> sequenceAction;
  std::vector<JointItemConfigure> sequenceActionSynchronization;
  std::vector<JointItemConfigure> sequenceActionSynchronization2;
  std::vector<Ref<SceneObject>> currentActionList;

  /// Initialises the joint of every step.
  void Init();
  void BeginSequenceAction();
  /// Ignored while running.
  void BeginSequenceAction(std::function<void()> callback);
  void SequenceActionFinish(SceneObject& step);

 private:
  void StartStep(size_t index);

  std::function<void()> sequenceActionCallBack;
};

}  // namespace tipper
