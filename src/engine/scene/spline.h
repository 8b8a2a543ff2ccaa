#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

/// A smooth path through control points, measured along its length in metres.
/// The curve passes through every point (centripetal Catmull-Rom, so it neither
/// loops nor overshoots at uneven spacing). Points are authored in this object's
/// space; everything read back is in world space. The curve is rebuilt when a
/// point or the object's pose changed since it was last built.
///   "Spline": {"points": [[0, 0, 0], [5, 0, 2], [10, 0, 0]]}
class Spline : public Component {
 public:
  static void Describe(Type<Spline>& type);

  /// Rebuilds the curve now rather than at its next use.
  void Refresh();

  /// Metres along the curve.
  float length() const;
  /// Distances are clamped to 0..length.
  Vec3 PositionAtDistance(float metres) const;
  /// The unit direction of travel; zero on a curve of no length.
  Vec3 TangentAtDistance(float metres) const;
  /// Fractions of the length, clamped to 0..1.
  Vec3 PositionAtFraction(float fraction) const;

  size_t pointCount() const { return points_.size(); }
  /// A control point in world space; throws std::out_of_range for a bad index.
  Vec3 point(size_t index) const;
  void SetPoint(size_t index, Vec3 world);
  /// The ends of the curve; they throw std::out_of_range when there are no points.
  Vec3 firstPoint() const { return point(0); }
  Vec3 lastPoint() const { return point(points_.size() - 1); }
  void SetFirstPoint(Vec3 world) { SetPoint(0, world); }
  void SetLastPoint(Vec3 world) { SetPoint(points_.size() - 1, world); }

  const std::vector<Vec3>& localPoints() const { return points_; }
  void SetLocalPoints(std::vector<Vec3> points) { points_ = std::move(points); }

 private:
  /// One measured sample: where on the curve (segment + fraction) and how far along.
  struct Sample {
    float parameter;
    float distance;
  };

  void Build() const;
  void EnsureBuilt() const;
  /// Segment and local parameter 0..1 of a curve parameter.
  void Locate(float parameter, size_t& segment, float& u) const;
  /// The point and its rate of change (per unit of knot spacing) at a parameter.
  void Evaluate(float parameter, Vec3& position, Vec3& derivative) const;
  float ParameterAtDistance(float metres) const;

  std::vector<Vec3> points_;  ///< metres, in this object's space

  // The curve as last built: world points with a phantom point at each end,
  // the knot spacing of each span, and the arc-length table.
  mutable std::vector<Vec3> builtFrom_;
  mutable uint32_t builtVersion_ = 0;
  mutable bool built_ = false;
  mutable std::vector<Vec3> world_;
  mutable std::vector<float> knots_;
  mutable std::vector<Sample> samples_;
};

}  // namespace tipper
