#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace tipper {

/// One draw the renderer makes: a run of a mesh's triangles with a material.
struct DrawItem {
  const Mesh* mesh = nullptr;
  SubMesh range;
  const Material* material = nullptr;
  Mat4 model{1};
  Bounds bounds;  ///< world space
  int layer = 0;
  bool castShadows = true;
  bool receiveShadows = true;
};

/// What a camera is looking from, for things that face it.
struct ViewInfo {
  Vec3 position{0};
  Vec3 right{1, 0, 0};
  Vec3 up{0, 1, 0};
  Vec3 forward{0, 0, 1};
};

/// Anything the renderer draws. It finds them in the scene each frame, culls
/// each by its world bounds and tells its object when it becomes visible to
/// some camera or to none.
class Renderable : public Component {
 public:
  bool castShadows = true;
  bool receiveShadows = true;

  /// World space; empty draws nothing.
  virtual Bounds worldBounds() const = 0;
  /// Adds this frame's draws for one camera.
  virtual void Gather(const ViewInfo& view, std::vector<DrawItem>& out) = 0;
  /// Draws and triangles, as `Gather` would add them.
  struct DrawCount {
    int calls = 0;
    int triangles = 0;
  };
  /// What `Gather` would add, for the figures when nothing is drawn: those
  /// that build their geometry each frame count it without building it.
  virtual DrawCount CountDraws(const ViewInfo& view);
  /// Whether any of its draws can reach the shadow map; the shadow pass
  /// gathers nothing from the others.
  virtual bool CastsShadows() const { return castShadows; }

  /// Seen by some camera in the last frame drawn.
  bool isVisible() const { return visible_; }

 protected:
  template <class T>
  static void DescribeRenderable(Type<T>& type) {
    type.Field("castShadows", &T::castShadows).Field("receiveShadows", &T::receiveShadows);
  }
  DrawItem MakeItem(const Mesh& mesh, SubMesh range, const Material& material) const;

 private:
  friend class Renderer;
  bool visible_ = false;
  bool seenThisFrame_ = false;
};

}  // namespace tipper
