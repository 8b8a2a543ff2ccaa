#pragma once

#include <vector>

#include "engine/core/component.h"

namespace tipper {

class ParticleSystem;
class Text;

/// A fill gauge from 0 (empty) to 1 (full), shown by a plane of material that
/// moves and scales between a recorded empty pose and a full pose.
class PitArea : public Component {
 public:
  static void Describe(Type<PitArea>& type);

  /// Sets the value unclamped; the plane shows it clamped.
  void FreshValue(float targetValue);
  void FreshValue();
  /// value := clamp(value + frame time × speed).
  void MoveStep(float speed);
  void GetEmptyState();
  void GetFullState();
  void SetEmptyState();
  void SetFullState();

  Ref<Transform> snowPlane;
  Vec3 localScaleEmpty{1, 1, 1}, localScaleFull{1, 1, 1};
  Vec3 localPositionEmpty{0, 0, 0}, localPositionFull{0, 0, 0};
  float value = 0;
};

/// The start speed, size and emission of particle streams at pour 0 (x) and 1 (y).
struct PourStreams {
  /// Applies the pour to each system that has all three ranges.
  static void Apply(const std::vector<Ref<ParticleSystem>>& systems,
                    const std::vector<Vec2>& speeds, const std::vector<Vec2>& sizes,
                    const std::vector<Vec2>& emissions, float percent, bool startStopped);
};

class LoaderArea;

/// The truck's bed: its gauge, and whether points lie over it seen from above.
class DumpTruckArea : public Component {
 public:
  static void Describe(Type<DumpTruckArea>& type);

  bool isPointInRange(const Transform& point) const;
  bool isLoaderShovelInRange(const LoaderArea& shovel) const;
  bool isLoaderShovelAllNoInRange(const LoaderArea& shovel) const;
  void UpdateSnowParticle(float percentValue);
  void ToggleSnowParticles(bool flag);
  void ToggleTransfer(bool flag);
  void TestPointRange();

  Ref<PitArea> pitArea;
  std::vector<Ref<Transform>> boardPointPairs;  ///< corners in pairs, one rectangle a pair
  std::vector<Vec3> boardPointLocalPointPairs;  ///< the same in the bed's space
  Ref<Transform> testPosint;
  std::vector<Ref<ParticleSystem>> shovelSnowParticleSystem;
  std::vector<Vec2> shovelSnowSpeedRanges, shovelSnowSizeRanges, shovelSnowEmittionRange;
  Ref<Transform> transfer;  ///< shown while the loader should bring its load

 private:
  void OnEnable() override;
  bool localised_ = false;
};

/// The loader's shovel: its gauge pours out at a speed set by the tip.
class LoaderArea : public Component {
 public:
  static void Describe(Type<LoaderArea>& type);

  void UpdateSnowParticle(float percentValue);
  void CaculateShovelAngle();
  /// Hides the shovel's particle object.
  void isShowPartices();
  static float GetPercentValue(Vec2 range, float t);

  Ref<PitArea> pitArea;
  bool inDumpArea = false;
  bool showSnowOutSideDumpArea = true;
  float currentAngle = 0;  ///< degrees
  Vec3 shovelPlaneForward{0, 0, 1};
  float shovelDownPercent = 0;
  Ref<Transform> shovelPlane;
  Vec2 valueDownSpeedRange{1, 1};  ///< gauge units a second at pour 0 and 1
  float currentDownSpeed = 0;
  std::vector<Ref<ParticleSystem>> shovelSnowParticleSystem;
  std::vector<Vec2> shovelSnowSpeedRanges, shovelSnowSizeRanges, shovelSnowEmittionRange;
  std::vector<Ref<Transform>> loaderLimitPoints;
  Ref<SceneObject> Partices;

 private:
  void OnEnable() override;
  void OnFrame() override;
  bool primed_ = false;
};

/// The loader's goods capacity, read by the snow blade.
class NowGoods : public Component {
 public:
  static void Describe(Type<NowGoods>& type);
  void ResetCapacity() { nowCapacity = 0; }

  float nowCapacity = 0;
  float MaxCapacity = 2;
};

/// A progress text "done/total" for scene wiring.
class NodeCalculate : public Component {
 public:
  static void Describe(Type<NodeCalculate>& type);

  static NodeCalculate* GetInstance();
  void SumNode();
  void NodeChange();

  int currnum = 0;
  Ref<Text> showtext;

 private:
  void OnEnable() override;
  void FreshText();
  int sum = 0;
};

}  // namespace tipper
