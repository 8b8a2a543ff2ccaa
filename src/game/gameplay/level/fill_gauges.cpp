/*
 * Keeps fill levels for a truck bed and a loader shovel, and shows them through a moving plane and
 * particle streams. On each frame the loader turns its shovel's angle into a pour, the pour into
 * stream settings and a drain speed, and the drain speed into a lower gauge value. The truck side
 * answers whether the shovel's points lie over the bed and sets its own streams from a pour it is
 * given. A small counter text stands apart from the gauges.
 */
#include "game/gameplay/level/fill_gauges.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/foundation/util/extensity_method.h"

namespace tipper {

namespace {
constexpr float kRightAngle = 90;
constexpr float kFullTurn = 360;
}  // namespace

void PitArea::Describe(Type<PitArea>& type) {
  type.Field("snowPlane", &PitArea::snowPlane)
      .Field("localScaleEmpty", &PitArea::localScaleEmpty)
      .Field("localScaleFull", &PitArea::localScaleFull)
      .Field("localPositionEmpty", &PitArea::localPositionEmpty)
      .Field("localPositionFull", &PitArea::localPositionFull)
      .Field("value", &PitArea::value)
      .Operation("MoveStep", &PitArea::MoveStep)
      .Operation("GetEmptyState", &PitArea::GetEmptyState)
      .Operation("GetFullState", &PitArea::GetFullState)
      .Operation("SetEmptyState", &PitArea::SetEmptyState)
      .Operation("SetFullState", &PitArea::SetFullState);
}

void PitArea::FreshValue(float targetValue) {
  // A NaN stored in value would stay there, because each later MoveStep adds to the old value. The
  // previous value is kept instead.
  if (!std::isfinite(targetValue)) {
    Log::Error("{}: a gauge value that is not a number; kept {}", Path(), value);
    return;
  }
  // Stored as given: 1.5 stays 1.5 while the plane shows full. The next MoveStep clamps it, so a
  // small drain from 1.5 leaves 1.
  value = targetValue;
  FreshValue();
}

void PitArea::FreshValue() {
  // A gauge without a plane still keeps its value; it just has nothing to draw.
  if (!snowPlane) return;
  // Clamps a copy, so drawing does not change value. At 0.25, with heights 0 and 2 recorded, the
  // plane sits at 0.5.
  float t = Maths::Clamp01(value);
  snowPlane->SetLocalPosition(Maths::Lerp(localPositionEmpty, localPositionFull, t));
  snowPlane->SetLocalScale(Maths::Lerp(localScaleEmpty, localScaleFull, t));
}

void PitArea::MoveStep(float speed) {
  // A negative speed drains. From 0.5 at speed -1, a frame of 0.1 seconds leaves 0.4; from 0.05
  // the same frame stops at 0.
  value = Maths::Clamp01(value + Time::deltaTime() * speed);
  FreshValue();
}

// Reads the plane's present pose into the empty fields, so place the plane first. SetEmptyState
// goes the other way, from the fields to the plane.
void PitArea::GetEmptyState() {
  Log::Info("GetEmptyState");
  if (!snowPlane) return;
  localPositionEmpty = snowPlane->localPosition();
  localScaleEmpty = snowPlane->localScale();
}

// Records the full end of the range in the same way; FreshValue blends between the two recorded
// poses.
void PitArea::GetFullState() {
  Log::Info("GetFullState");
  if (!snowPlane) return;
  localPositionFull = snowPlane->localPosition();
  localScaleFull = snowPlane->localScale();
}

// Poses the plane without touching value, so the next FreshValue or MoveStep moves it back to
// where the gauge stands.
void PitArea::SetEmptyState() {
  Log::Info("SetEmptyState");
  if (!snowPlane) return;
  snowPlane->SetLocalPosition(localPositionEmpty);
  snowPlane->SetLocalScale(localScaleEmpty);
}

void PitArea::SetFullState() {
  Log::Info("SetFullState");
  if (!snowPlane) return;
  snowPlane->SetLocalPosition(localPositionFull);
  snowPlane->SetLocalScale(localScaleFull);
}

void PourStreams::Apply(const std::vector<Ref<ParticleSystem>>& systems,
                        const std::vector<Vec2>& speeds, const std::vector<Vec2>& sizes,
                        const std::vector<Vec2>& emissions, float percent, bool startStopped) {
  // The four lists run in parallel by index.
  for (size_t i = 0; i < systems.size(); ++i) {
    ParticleSystem* system = systems[i].get();
    // A system lacking one of its ranges is left as it was: with three systems and two sizes, the
    // third is skipped.
    if (!system || i >= speeds.size() || i >= sizes.size() || i >= emissions.size()) continue;
    system->startSpeed = LoaderArea::GetPercentValue(speeds[i], percent);
    system->startSize = LoaderArea::GetPercentValue(sizes[i], percent);
    system->emissionRate = LoaderArea::GetPercentValue(emissions[i], percent);
    // Only starts systems and does not stop them; a stream fades through its emission rate. The
    // truck asks for the start, the loader does not.
    if (startStopped && !system->isPlaying()) system->Play();
  }
}

void DumpTruckArea::Describe(Type<DumpTruckArea>& type) {
  type.Field("pitArea", &DumpTruckArea::pitArea)
      .Field("boardPointPairs", &DumpTruckArea::boardPointPairs)
      .Field("boardPointLocalPointPairs", &DumpTruckArea::boardPointLocalPointPairs)
      .Field("testPosint", &DumpTruckArea::testPosint)
      .Field("shovelSnowParticleSystem", &DumpTruckArea::shovelSnowParticleSystem)
      .Field("shovelSnowSpeedRanges", &DumpTruckArea::shovelSnowSpeedRanges)
      .Field("shovelSnowSizeRanges", &DumpTruckArea::shovelSnowSizeRanges)
      .Field("shovelSnowEmittionRange", &DumpTruckArea::shovelSnowEmittionRange)
      .Field("transfer", &DumpTruckArea::transfer)
      .Operation("UpdateSnowParticle", &DumpTruckArea::UpdateSnowParticle)
      .Operation("ToggleSnowParticles", &DumpTruckArea::ToggleSnowParticles)
      .Operation("ToggleTransfer", &DumpTruckArea::ToggleTransfer)
      .Operation("TestPointRange", &DumpTruckArea::TestPointRange);
}

void DumpTruckArea::OnEnable() {
  // The corners are converted once, from their places at the first enable.
  if (localised_) return;
  localised_ = true;
  // The list is also a described field and may arrive filled; appending to it would put old
  // corners ahead of the new ones.
  boardPointLocalPointPairs.clear();
  for (const Ref<Transform>& point : boardPointPairs) {
    // An empty corner still takes a slot, at the bed's origin, so that the pairs after it stay
    // matched.
    boardPointLocalPointPairs.push_back(point ? transform().InverseTransformPoint(point->position())
                                              : Vec3(0));
  }
}

bool DumpTruckArea::isPointInRange(const Transform& point) const {
  // Tested in the bed's own space, so the answer stays right as the truck moves and turns.
  Vec3 q = transform().InverseTransformPoint(point.position());
  // Whole pairs only: an odd last corner spans nothing.
  for (size_t k = 0; k + 1 < boardPointLocalPointPairs.size(); k += 2) {
    // One rectangle containing the point is enough. Corners 0 and 1 make the first, 2 and 3 the
    // second.
    if (ExtensityMethod::IsInRangeWithCheck(q, boardPointLocalPointPairs[k],
                                            boardPointLocalPointPairs[k + 1], true)) {
      return true;
    }
  }
  return false;
}

bool DumpTruckArea::isLoaderShovelInRange(const LoaderArea& shovel) const {
  // An unset point counts as outside and makes this false. With no points at all the result is
  // true.
  return std::all_of(shovel.loaderLimitPoints.begin(), shovel.loaderLimitPoints.end(),
                     [this](const Ref<Transform>& p) { return p && isPointInRange(*p); });
}

bool DumpTruckArea::isLoaderShovelAllNoInRange(const LoaderArea& shovel) const {
  // Not the opposite of isLoaderShovelInRange: with two of four points over the bed both are
  // false, and with no points both are true.
  return std::none_of(shovel.loaderLimitPoints.begin(), shovel.loaderLimitPoints.end(),
                      [this](const Ref<Transform>& p) { return p && isPointInRange(*p); });
}

void DumpTruckArea::UpdateSnowParticle(float percentValue) {
  PourStreams::Apply(shovelSnowParticleSystem, shovelSnowSpeedRanges, shovelSnowSizeRanges,
                     shovelSnowEmittionRange, percentValue, true);
}

void DumpTruckArea::ToggleSnowParticles(bool) {}

void DumpTruckArea::ToggleTransfer(bool flag) {
  if (transfer) transfer->object().SetActive(flag);
}

void DumpTruckArea::TestPointRange() {
  if (!testPosint) {
    Log::Error("{}: no test point", Path());
    return;
  }
  Log::Info("is In Range {}", isPointInRange(*testPosint) ? "True" : "False");
}

void LoaderArea::Describe(Type<LoaderArea>& type) {
  type.Field("pitArea", &LoaderArea::pitArea)
      .Field("inDumpArea", &LoaderArea::inDumpArea)
      .Field("showSnowOutSideDumpArea", &LoaderArea::showSnowOutSideDumpArea)
      .Field("currentAngle", &LoaderArea::currentAngle)
      .Field("shovelPlaneForward", &LoaderArea::shovelPlaneForward)
      .Field("shovelDownPercent", &LoaderArea::shovelDownPercent)
      .Field("shovelPlane", &LoaderArea::shovelPlane)
      .Field("valueDownSpeedRange", &LoaderArea::valueDownSpeedRange)
      .Field("currentDownSpeed", &LoaderArea::currentDownSpeed)
      .Field("shovelSnowParticleSystem", &LoaderArea::shovelSnowParticleSystem)
      .Field("shovelSnowSpeedRanges", &LoaderArea::shovelSnowSpeedRanges)
      .Field("shovelSnowSizeRanges", &LoaderArea::shovelSnowSizeRanges)
      .Field("shovelSnowEmittionRange", &LoaderArea::shovelSnowEmittionRange)
      .Field("loaderLimitPoints", &LoaderArea::loaderLimitPoints)
      .Field("Partices", &LoaderArea::Partices)
      .Operation("UpdateSnowParticle", &LoaderArea::UpdateSnowParticle)
      .Operation("CaculateShovelAngle", &LoaderArea::CaculateShovelAngle)
      .Operation("isShowPartices", &LoaderArea::isShowPartices);
}

float LoaderArea::GetPercentValue(Vec2 range, float t) { return Maths::Lerp(range.x, range.y, t); }

void LoaderArea::UpdateSnowParticle(float percentValue) {
  // Sets the drain speed along with the streams, so that what is seen and what leaves the gauge
  // come from the same pour.
  currentDownSpeed = GetPercentValue(valueDownSpeedRange, percentValue);
  PourStreams::Apply(shovelSnowParticleSystem, shovelSnowSpeedRanges, shovelSnowSizeRanges,
                     shovelSnowEmittionRange, percentValue, false);
}

void LoaderArea::CaculateShovelAngle() {
  // Without a plane the last angle and percent stand.
  if (!shovelPlane) return;
  Vec3 f = shovelPlane->forward();
  shovelPlaneForward = f;
  float a = Maths::Angle(Maths::kUp, f);
  currentAngle = f.y > 0 ? a - kRightAngle : (kFullTurn - a) - kRightAngle;
  shovelDownPercent = Maths::Clamp01(currentAngle / kRightAngle);
}

void LoaderArea::isShowPartices() {
  if (Partices) Partices->SetActive(false);
}

void LoaderArea::OnEnable() {
  if (primed_) return;
  primed_ = true;
  // Gives the streams and the drain speed their values for pour 0 before the first frame reads
  // them.
  UpdateSnowParticle(0);
}

void LoaderArea::OnFrame() {
  // Comes first, because the pour below uses the percent it sets.
  CaculateShovelAngle();
  bool holding = pitArea && pitArea->value > 0;
  // Over the bed the shovel pours by its tip even when its gauge is empty; elsewhere it needs both
  // the option and some load.
  float pour = inDumpArea || (showSnowOutSideDumpArea && holding) ? shovelDownPercent : 0;
  UpdateSnowParticle(pour);
  // Drains on each frame, also at pour 0, where the speed is valueDownSpeedRange.x; a level shovel
  // keeps its load only if that is 0. With the default (1, 1) a full gauge empties in one second
  // at any tip.
  if (pitArea) pitArea->MoveStep(-currentDownSpeed);
}

void NowGoods::Describe(Type<NowGoods>& type) {
  type.Field("nowCapacity", &NowGoods::nowCapacity)
      .Field("MaxCapacity", &NowGoods::MaxCapacity)
      .Operation("ResetCapacity", &NowGoods::ResetCapacity);
}

void NodeCalculate::Describe(Type<NodeCalculate>& type) {
  type.Field("currnum", &NodeCalculate::currnum)
      .Field("showtext", &NodeCalculate::showtext)
      .Operation("SumNode", &NodeCalculate::SumNode)
      .Operation("NodeChange", &NodeCalculate::NodeChange);
}

// Looks the object up on each call and keeps no copy.
NodeCalculate* NodeCalculate::GetInstance() { return FindObjectOfType<NodeCalculate>(true); }

void NodeCalculate::OnEnable() { FreshText(); }

// Raises the total, while NodeChange raises the done count: three calls here and one there show
// "1/3".
void NodeCalculate::SumNode() {
  sum += 1;
  FreshText();
}

void NodeCalculate::NodeChange() {
  currnum += 1;
  FreshText();
}

void NodeCalculate::FreshText() {
  if (showtext) showtext->SetText(std::to_string(currnum) + "/" + std::to_string(sum));
}

}  // namespace tipper
