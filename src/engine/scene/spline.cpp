/*
 * Builds a centripetal Catmull-Rom curve from control points and answers queries by distance along
 * it. Queries first call EnsureBuilt, which reruns Build when the points or the transform have
 * changed. Build fills three caches: world points, knots and a table pairing curve parameters with
 * distance travelled. A query looks its distance up in that table to get a parameter, which
 * Evaluate turns into a position and derivative.
 */
#include "engine/scene/spline.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace tipper {
namespace {

/// Chords measured per span between two control points.
constexpr int kSamplesPerSpan = 32;
/// Control points closer than this to the one before are the same point, metres.
constexpr float kSamePoint = 1e-5f;

}  // namespace

void Spline::Describe(Type<Spline>& type) {
  type.Field("points", &Spline::points_)
      .Operation("Refresh", &Spline::Refresh)
      .Operation("Length", &Spline::length);
}

Vec3 Spline::point(size_t index) const {
  // Also catches lastPoint() on an empty list, where size() - 1 wraps round to the largest size_t.
  if (index >= points_.size()) {
    throw std::out_of_range(Path() + ": no control point " + std::to_string(index));
  }
  return transform().TransformPoint(points_[index]);
}

void Spline::SetPoint(size_t index, Vec3 world) {
  if (index >= points_.size()) {
    throw std::out_of_range(Path() + ": no control point " + std::to_string(index));
  }
  points_[index] = transform().InverseTransformPoint(world);
}

void Spline::Refresh() { Build(); }

void Spline::EnsureBuilt() const {
  // Comparing the whole point list means setters need not mark the curve stale.
  if (!built_ || builtVersion_ != transform().version() || builtFrom_ != points_) Build();
}

void Spline::Build() const {
  // Set even when there are too few points for a curve, so such a spline is not rebuilt at every
  // query.
  built_ = true;
  builtFrom_ = points_;
  builtVersion_ = transform().version();

  // World points with repeats dropped, then a mirrored phantom at each end so
  // the curve starts and ends on the outer points heading straight out.
  world_.clear();
  for (const Vec3& local : points_) {
    Vec3 p = transform().TransformPoint(local);
    // Coincident neighbours would give a zero knot step, and Evaluate divides by those steps.
    if (!world_.empty() && glm::distance(p, world_.back()) < kSamePoint) continue;
    world_.push_back(p);
  }
  samples_.clear();
  knots_.clear();
  // With no curve, samples_ stays empty and world_ holds at most one point; the queries test for
  // this before calling Evaluate.
  if (world_.size() < 2) return;
  // Mirrors the second point through the first: points at 0 and 5 give a phantom at -5.
  world_.insert(world_.begin(), 2.0f * world_[0] - world_[1]);
  size_t n = world_.size();
  // n was taken after the insertion, so n - 1 is the last real point.
  world_.push_back(2.0f * world_[n - 1] - world_[n - 2]);

  // Centripetal spacing: each knot step is the square root of the chord.
  knots_.push_back(0);
  for (size_t i = 1; i < world_.size(); ++i) {
    // A chord of 4 m advances the knot by 2. Knots and world points share indices.
    knots_.push_back(knots_.back() + std::sqrt(glm::distance(world_[i - 1], world_[i])));
  }

  // Three distinct control points plus two phantoms make five world points and two spans, giving 1
  // + 2 * 32 = 65 samples.
  size_t spans = world_.size() - 3;
  Vec3 previous = world_[1];
  float distance = 0;
  Vec3 position, derivative;
  samples_.push_back({0, 0});
  for (size_t span = 0; span < spans; ++span) {
    for (int k = 1; k <= kSamplesPerSpan; ++k) {
      float parameter = static_cast<float>(span) + static_cast<float>(k) / kSamplesPerSpan;
      Evaluate(parameter, position, derivative);
      distance += glm::distance(previous, position);
      previous = position;
      samples_.push_back({parameter, distance});
    }
  }
}

void Spline::Locate(float parameter, size_t& span, float& u) const {
  size_t spans = world_.size() - 3;
  parameter = std::clamp(parameter, 0.0f, static_cast<float>(spans));
  // The end of the curve belongs to the last span: with two spans, parameter 2 becomes span 1 with
  // u = 1, not a span past the end.
  span = std::min(static_cast<size_t>(parameter), spans - 1);
  u = parameter - static_cast<float>(span);
}

void Spline::Evaluate(float parameter, Vec3& position, Vec3& derivative) const {
  size_t span;
  float u;
  Locate(parameter, span, u);
  const Vec3* p = &world_[span];
  const float* k = &knots_[span];
  // The four points from p[0] shape the span, but the curve runs only from p[1] to p[2], so u
  // covers k[1] to k[2].
  float t = k[1] + u * (k[2] - k[1]);

  // Barry and Goldman's pyramid, with the derivative carried level by level.
  auto blend = [t](Vec3 a, Vec3 b, float ta, float tb, Vec3 da, Vec3 db, Vec3& d) {
    float w = tb - ta;
    d = (b - a) / w + ((tb - t) * da + (t - ta) * db) / w;
    return ((tb - t) * a + (t - ta) * b) / w;
  };
  Vec3 zero(0), da1, da2, da3, db1, db2;
  Vec3 a1 = blend(p[0], p[1], k[0], k[1], zero, zero, da1);
  Vec3 a2 = blend(p[1], p[2], k[1], k[2], zero, zero, da2);
  Vec3 a3 = blend(p[2], p[3], k[2], k[3], zero, zero, da3);
  Vec3 b1 = blend(a1, a2, k[0], k[2], da1, da2, db1);
  Vec3 b2 = blend(a2, a3, k[1], k[3], da2, da3, db2);
  position = blend(b1, b2, k[1], k[2], db1, db2, derivative);
}

float Spline::ParameterAtDistance(float metres) const {
  metres = std::clamp(metres, 0.0f, samples_.back().distance);
  // Finds the first sample at or beyond the distance and interpolates from the one before. Between
  // 2.0 m at parameter 0.5 and 2.2 m at 0.53125, asking for 2.1 m gives 0.515625.
  auto it = std::lower_bound(samples_.begin(), samples_.end(), metres,
                             [](const Sample& s, float d) { return s.distance < d; });
  if (it == samples_.begin()) return it->parameter;
  const Sample& a = *(it - 1);
  const Sample& b = *it;
  // Equal distances would divide by zero, so the earlier sample's parameter is used.
  float along = b.distance > a.distance ? (metres - a.distance) / (b.distance - a.distance) : 0;
  return a.parameter + (b.parameter - a.parameter) * along;
}

float Spline::length() const {
  EnsureBuilt();
  return samples_.empty() ? 0.0f : samples_.back().distance;
}

Vec3 Spline::PositionAtDistance(float metres) const {
  EnsureBuilt();
  if (samples_.empty()) return world_.empty() ? transform().position() : world_.front();
  Vec3 position, derivative;
  Evaluate(ParameterAtDistance(metres), position, derivative);
  return position;
}

Vec3 Spline::TangentAtDistance(float metres) const {
  EnsureBuilt();
  if (samples_.empty()) return Vec3(0);
  Vec3 position, derivative;
  Evaluate(ParameterAtDistance(metres), position, derivative);
  // The derivative is per unit of knot spacing, so its length is not a speed in metres; only its
  // direction is returned.
  return Maths::Normalize(derivative);
}

Vec3 Spline::PositionAtFraction(float fraction) const {
  return PositionAtDistance(Maths::Clamp01(fraction) * length());
}

}  // namespace tipper
