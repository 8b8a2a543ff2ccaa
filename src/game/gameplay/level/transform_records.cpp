#include "game/gameplay/level/transform_records.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "game/gameplay/level/car_park_game_rule.h"

namespace tipper {

void TransformInfo::Describe(Struct<TransformInfo>& s) {
  s.Field("position", &TransformInfo::position)
      .Field("rotation", &TransformInfo::rotation)
      .Field("scale", &TransformInfo::scale)
      .Field("useLocalSpace", &TransformInfo::useLocalSpace)
      .Field("ignoreScale", &TransformInfo::ignoreScale);
}

void TransformInfo::SaveInfo(const Transform& t, bool localFlag, bool ignoreScaleFlag) {
  useLocalSpace = localFlag;
  ignoreScale = ignoreScaleFlag;
  position = localFlag ? t.localPosition() : t.position();
  rotation = localFlag ? t.localEulerAngles() : t.eulerAngles();
  if (!ignoreScale) scale = t.localScale();
}

void TransformInfo::LoadInfo(Transform& t) const {
  if (useLocalSpace) {
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(rotation);
  } else {
    t.SetPosition(position);
    t.SetEulerAngles(rotation);
  }
  if (!ignoreScale) t.SetLocalScale(scale);
}

void TransformInfo::Reset() {
  position = Vec3(0);
  rotation = Vec3(0);
  useLocalSpace = false;
}

void TransformAdjust::Describe(Type<TransformAdjust>& type) {
  type.Field("targetSpace", &TransformAdjust::targetSpace)
      .Field("targetProperties", &TransformAdjust::targetProperties)
      .Field("targetCaculation", &TransformAdjust::targetCaculation)
      .Field("adjustValue", &TransformAdjust::adjustValue)
      .Property("CurrentValue", &TransformAdjust::CurrentValue, &TransformAdjust::SetCurrentValue)
      .Operation("Adjust", &TransformAdjust::Adjust);
}

Vec3 TransformAdjust::CurrentValue() const {
  const Transform& t = transform();
  bool world = targetSpace == TransformAdjustSpace::World;
  switch (targetProperties) {
    case TransformProperties::Rotaition:
      return world ? t.eulerAngles() : t.localEulerAngles();
    case TransformProperties::Scale:
      return t.localScale();
    case TransformProperties::Position:
      break;
  }
  return world ? t.position() : t.localPosition();
}

void TransformAdjust::SetCurrentValue(Vec3 value) {
  Transform& t = transform();
  bool world = targetSpace == TransformAdjustSpace::World;
  switch (targetProperties) {
    case TransformProperties::Scale:
      t.SetLocalScale(value);
      return;
    case TransformProperties::Rotaition:
      world ? t.SetEulerAngles(value) : t.SetLocalEulerAngles(value);
      return;
    case TransformProperties::Position:
      world ? t.SetPosition(value) : t.SetLocalPosition(value);
      return;
  }
}

void TransformAdjust::Adjust() {
  if (targetCaculation == TransformAdjustCalculation::multiply) {
    SetCurrentValue(CurrentValue() * adjustValue);
    return;
  }
  bool spaceOfAxes = targetSpace != TransformAdjustSpace::Local;
  bool world = targetSpace == TransformAdjustSpace::World;
  if (spaceOfAxes && targetProperties == TransformProperties::Position) {
    transform().Translate(adjustValue, world);
  } else if (spaceOfAxes && targetProperties == TransformProperties::Rotaition) {
    transform().Rotate(adjustValue, world);
  } else {
    SetCurrentValue(CurrentValue() + adjustValue);
  }
}

void TransformTrack::Describe(Type<TransformTrack>& type) {
  type.Field("targetTrackPositionTransform", &TransformTrack::targetTrackPositionTransform)
      .Field("currentPositionTransform", &TransformTrack::currentPositionTransform)
      .Field("trackPositionFlag", &TransformTrack::trackPositionFlag)
      .Field("trackPositionUseLocalSpace", &TransformTrack::trackPositionUseLocalSpace)
      .Field("targetPositionValue", &TransformTrack::targetPositionValue)
      .Field("targetTrackRotationTransform", &TransformTrack::targetTrackRotationTransform)
      .Field("currentRotationTransform", &TransformTrack::currentRotationTransform)
      .Field("trackRotationFlag", &TransformTrack::trackRotationFlag)
      .Field("trackRotationUseLocalSpace", &TransformTrack::trackRotationUseLocalSpace)
      .Field("targetRotaitionValue", &TransformTrack::targetRotaitionValue);
}

void TransformTrack::OnReset() {
  currentPositionTransform = Ref<Transform>(&transform());
  currentRotationTransform = Ref<Transform>(&transform());
}

void TransformTrack::OnFrame() {
  if (targetTrackPositionTransform && currentPositionTransform) {
    bool local = trackPositionUseLocalSpace;
    tempValue = local ? targetTrackPositionTransform->localPosition()
                      : targetTrackPositionTransform->position();
    targetPositionValue = tempValue * trackPositionFlag;
    local ? currentPositionTransform->SetLocalPosition(targetPositionValue)
          : currentPositionTransform->SetPosition(targetPositionValue);
  }
  if (targetTrackRotationTransform && currentRotationTransform) {
    bool local = trackRotationUseLocalSpace;
    tempValue = local ? targetTrackRotationTransform->localEulerAngles()
                      : targetTrackRotationTransform->eulerAngles();
    targetRotaitionValue = tempValue * trackRotationFlag;
    local ? currentRotationTransform->SetLocalEulerAngles(targetRotaitionValue)
          : currentRotationTransform->SetEulerAngles(targetRotaitionValue);
  }
}

void RecordPosition::Describe(Type<RecordPosition>& type) {
  type.Field("pos", &RecordPosition::pos)
      .Field("rota", &RecordPosition::rota)
      .Field("color", &RecordPosition::color)
      .Field("mesh", &RecordPosition::mesh)
      .Field("triggerLayer", &RecordPosition::triggerLayer)
      .Operation("RecordPos", &RecordPosition::RecordPos);
}

void RecordPosition::RecordPos(Transform* target) {
  if (!target) {
    Log::Error("{}: no target to take the heading of; skipped", Path());
    return;
  }
  pos = transform().position() + Vec3(0, kLift, 0);
  Vec3 own = transform().eulerAngles();
  rota = Vec3(own.x, target->eulerAngles().y, own.z);
  if (CarParkGameRule* rule = CarParkGameRule::single()) {
    rule->resetPosition = pos;
    rule->resetAngle = rota;
  } else {
    Log::Error("{}: no level controller to record the reset pose in", Path());
  }
}

void Replace::Describe(Type<Replace>& type) { type.Field("replaceObj", &Replace::replaceObj); }

void Replace::OnCreate() {
  SceneObject* parent = object().parent();
  SceneObject* made = Engine::Get().templates().Instantiate(replaceObj, parent);
  if (!made) {
    Log::Error("{}: no template \"{}\" to replace it with; kept", Path(), replaceObj);
    return;
  }
  made->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  Destroy(object());
}

void RespawnController::Describe(Type<RespawnController>& type) {
  type.Field("StartingMinHeight", &RespawnController::StartingMinHeight)
      .Field("StartingMaxHeight", &RespawnController::StartingMaxHeight)
      .Field("StartingRange", &RespawnController::StartingRange)
      .Field("RespawnCollider", &RespawnController::RespawnCollider)
      .Operation("Spawn", &RespawnController::Spawn);
}

void RespawnController::OnStart() { Spawn(); }

void RespawnController::OnCollisionEnter(const Collision& collision) {
  if (RespawnCollider && collision.collider == RespawnCollider.get()) Spawn();
}

void RespawnController::Spawn() {
  Random& random = Runtime::Get().random();
  float x = random.Range(StartingRange.x, StartingRange.x + StartingRange.z);
  float y = random.Range(StartingMinHeight, StartingMaxHeight);
  float z = random.Range(StartingRange.y, StartingRange.y + StartingRange.w);
  transform().SetPosition({x, y, z});
}

}  // namespace tipper
