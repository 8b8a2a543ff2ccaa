#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

struct Mesh;

/// A strip of marks laid on the ground (the cleared road behind the blade): each
/// mark is a left and a right ground point; consecutive marks of one strip are
/// joined by a quad. Drawn by the MeshRenderer on the same object.
class RoadMarks : public Component {
 public:
  static void Describe(Type<RoadMarks>& type);
  static constexpr float kLift = 0.03f;  ///< metres above the ground, against flicker

  /// Adds a mark and returns its index, or `lastIndex` when the new mark lies
  /// closer than `minDistance` to that one. -1 starts a new strip.
  int AddSkidMark(Vec3 left, Vec3 right, Vec3 normal, float intensity, int lastIndex);
  int markCount() const { return static_cast<int>(marks_.size()); }

  float markWidth = 3;        ///< metres
  float minDistance = 0.25f;  ///< metres between marks of one strip
  int maxMarks = 4096;        ///< the oldest go once full
  Color color{1, 1, 1, 1};    ///< the alpha is scaled by each mark's intensity

 private:
  struct Mark {
    Vec3 left, right, normal;
    float intensity;
    int previous;  ///< index joined to, -1 for a strip's first mark
    float v;       ///< texture distance along the strip, metres
  };
  void OnCreate() override;
  void Rebuild();

  std::vector<Mark> marks_;
  int first_ = 0;  ///< ring start once full
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace tipper
