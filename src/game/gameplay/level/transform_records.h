#pragma once

#include <span>

#include "engine/core/component.h"

namespace tipper {

class Collider;

/// A saved pose, world or local, with or without scale.
struct TransformInfo {
  static void Describe(Struct<TransformInfo>& s);
  bool operator==(const TransformInfo&) const = default;

  void SaveInfo(const Transform& targetTransform, bool localFlag, bool ignoreScaleFlag);
  void LoadInfo(Transform& targetTransform) const;
  /// Back to the world origin with no rotation; scale and its flag stay.
  void Reset();

  Vec3 position{0, 0, 0};
  Vec3 rotation{0, 0, 0};  ///< Euler angles, degrees
  Vec3 scale{1, 1, 1};
  bool useLocalSpace = false;
  bool ignoreScale = true;
};

enum class TransformAdjustSpace { World = 0, Self = 1, Local = 2 };
enum class TransformProperties { Position = 0, Rotaition = 1, Scale = 2 };
enum class TransformAdjustCalculation { Addition = 0, multiply = 1 };

constexpr EnumName<TransformAdjustSpace> kSpaceNames[] = {{"World", TransformAdjustSpace::World},
                                                          {"Self", TransformAdjustSpace::Self},
                                                          {"Local", TransformAdjustSpace::Local}};
constexpr std::span<const EnumName<TransformAdjustSpace>> EnumNames(TransformAdjustSpace) {
  return kSpaceNames;
}
constexpr EnumName<TransformProperties> kPropertyNames[] = {
    {"Position", TransformProperties::Position},
    {"Rotaition", TransformProperties::Rotaition},
    {"Scale", TransformProperties::Scale}};
constexpr std::span<const EnumName<TransformProperties>> EnumNames(TransformProperties) {
  return kPropertyNames;
}
constexpr EnumName<TransformAdjustCalculation> kCalculationNames[] = {
    {"Addition", TransformAdjustCalculation::Addition},
    {"multiply", TransformAdjustCalculation::multiply}};
constexpr std::span<const EnumName<TransformAdjustCalculation>> EnumNames(
    TransformAdjustCalculation) {
  return kCalculationNames;
}

/// A one-shot addition to or multiplication of a pose value.
class TransformAdjust : public Component {
 public:
  static void Describe(Type<TransformAdjust>& type);

  void Adjust();
  Vec3 CurrentValue() const;
  void SetCurrentValue(Vec3 value);

  TransformAdjustSpace targetSpace = TransformAdjustSpace::Self;
  TransformProperties targetProperties = TransformProperties::Position;
  TransformAdjustCalculation targetCaculation = TransformAdjustCalculation::Addition;
  Vec3 adjustValue{0, 0, 0};
};

/// Copies another transform's position and rotation every frame, scaled per axis.
class TransformTrack : public Component {
 public:
  static void Describe(Type<TransformTrack>& type);

  Ref<Transform> targetTrackPositionTransform;
  Ref<Transform> currentPositionTransform;
  Vec3 trackPositionFlag{1, 1, 1};
  bool trackPositionUseLocalSpace = false;
  Vec3 targetPositionValue{0, 0, 0};
  Ref<Transform> targetTrackRotationTransform;
  Ref<Transform> currentRotationTransform;
  Vec3 trackRotationFlag{1, 1, 1};
  bool trackRotationUseLocalSpace = false;
  Vec3 targetRotaitionValue{0, 0, 0};
  Vec3 tempValue{0, 0, 0};

  void OnReset() override;

 private:
  void OnFrame() override;
};

/// Records the pose a reset puts the truck back to.
class RecordPosition : public Component {
 public:
  static void Describe(Type<RecordPosition>& type);
  static constexpr float kLift = 2;  ///< metres above this object

  void RecordPos(Transform* target);

  Vec3 pos{0, 0, 0};
  Vec3 rota{0, 0, 0};
  Color color{0, 1, 0, 0.5f};  ///< how authoring views draw it
  std::string mesh;            ///< model path of its look in authoring views
  int triggerLayer = ~0;
};

/// Swaps itself for a template when created.
class Replace : public Component {
 public:
  static void Describe(Type<Replace>& type);

  std::string replaceObj;  ///< template path

 private:
  void OnCreate() override;
};

/// Drops its object at a random point of a rectangle, and again whenever it
/// touches the given collider.
class RespawnController : public Component {
 public:
  static void Describe(Type<RespawnController>& type);

  void Spawn();

  float StartingMinHeight = 20;  ///< metres
  float StartingMaxHeight = 40;
  Vec4 StartingRange{-5, -5, 10, 10};  ///< x min, z min, width, depth in metres
  Ref<Collider> RespawnCollider;

 private:
  void OnStart() override;
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace tipper
