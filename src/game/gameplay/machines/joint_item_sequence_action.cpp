/*
 * Plays the steps of a chain in order, each one started by the finish of the step before it.
 * BeginSequenceAction keeps the caller's callback and starts step 0, and StartStep launches a main
 * step together with the side entries of the same index. Each finish arrives in
 * SequenceActionFinish, which either starts the next step or clears the running state and calls
 * the callback.
 */
#include "game/gameplay/machines/joint_item_sequence_action.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace tipper {

void JointItemSequenceAction::Describe(Type<JointItemSequenceAction>& type) {
  type.Field("inSequenceActionState", &JointItemSequenceAction::inSequenceActionState)
      .Field("sequenceAction", &JointItemSequenceAction::sequenceAction)
      .Field("sequenceActionSynchronization",
             &JointItemSequenceAction::sequenceActionSynchronization)
      .Field("sequenceActionSynchronization2",
             &JointItemSequenceAction::sequenceActionSynchronization2)
      .Operation("Init", &JointItemSequenceAction::Init)
      .Operation("BeginSequenceAction", static_cast<void (JointItemSequenceAction::*)()>(
                                            &JointItemSequenceAction::BeginSequenceAction));
}

void JointItemSequenceAction::Init() {
  for (auto* chain :
       {&sequenceAction, &sequenceActionSynchronization, &sequenceActionSynchronization2}) {
    for (const JointItemConfigure& step : *chain) {
      if (JointItem* joint = step.item.get()) joint->Init();
    }
  }
}

void JointItemSequenceAction::BeginSequenceAction() { BeginSequenceAction(nullptr); }

void JointItemSequenceAction::BeginSequenceAction(std::function<void()> callback) {
  // A call during a run is dropped together with its callback, so the running chain still reports
  // to its first caller.
  if (inSequenceActionState) return;
  currentActionList.clear();
  sequenceActionCallBack = std::move(callback);
  inSequenceActionState = true;
  if (sequenceAction.empty()) return;
  StartStep(0);
}

void JointItemSequenceAction::StartStep(size_t index) {
  JointItemConfigure main = sequenceAction[index];
  if (!main.item) {
    Log::Error("{}: step {} of the chain names no joint", Path(), index);
    inSequenceActionState = false;
    return;
  }
  main.BeginAction(
      [self = Ref<JointItemSequenceAction>(this)](SceneObject& step) {
        if (self) self->SequenceActionFinish(step);
      },
      0);
  for (auto* chain : {&sequenceActionSynchronization, &sequenceActionSynchronization2}) {
    // A side chain may be shorter than the main one or have gaps: with 3 main steps and 1 side
    // entry, only step 0 gets a companion.
    if (index < chain->size() && (*chain)[index].item) {
      JointItemConfigure parallel = (*chain)[index];
      parallel.BeginAction(nullptr, 0);
    }
  }
}

void JointItemSequenceAction::SequenceActionFinish(SceneObject& step) {
  if (sequenceAction.empty()) {
    Log::Error("closeCapClamp List Error!");
    return;
  }
  currentActionList.emplace_back(&step);
  // The count of finished steps is also the index of the next one: after steps 0 and 1, done is 2
  // and step 2 starts. This relies on the list being cleared at each start.
  size_t done = currentActionList.size();
  if (done >= sequenceAction.size()) {
    inSequenceActionState = false;
    // Taken out of the field before the call, so a callback that begins this chain again can store
    // a new one without losing it.
    std::function<void()> callback = std::move(sequenceActionCallBack);
    sequenceActionCallBack = nullptr;
    if (callback) callback();
    return;
  }
  StartStep(done);
}

}  // namespace tipper
