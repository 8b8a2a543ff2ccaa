#pragma once

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

/// Draws the box or mesh collider on its object (or a box of `size`), in one colour or a checker of
/// two by cells of the ground: test grounds, walls and stand-in parts that
/// look exactly like what they collide as.
class ColliderView : public Component {
 public:
  static void Describe(Type<ColliderView>& type);

  Color color{0.8f, 0.8f, 0.8f, 1};
  Color checker{0.7f, 0.7f, 0.7f, 1};  ///< the second colour of the checker
  float cellSize = 0;                  ///< metres of a checker cell; 0 draws one colour
  /// With no collider on the object, a box of this size (metres) is drawn.
  Vec3 size{0};

 private:
  void OnStart() override;
};

}  // namespace tipper
