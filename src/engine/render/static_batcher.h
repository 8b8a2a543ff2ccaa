#pragma once

#include <memory>
#include <vector>

#include "engine/render/renderable.h"

namespace tipper {

class MeshRenderer;

/// Merges the meshes of renderers marked static into one mesh per material,
/// layer and patch of ground, in world space, so a town of props costs a few
/// draws. It rebuilds when a static renderer comes, goes, moves or changes
/// material.
class StaticBatcher {
 public:
  /// Metres a side of the square patches batches are cut into, so culling
  /// still drops what is behind the camera.
  static constexpr float kCellSize = 40;

  struct Batch {
    std::shared_ptr<Mesh> mesh;
    MaterialRef material;
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    int members = 0;
  };

  /// Called each frame with the static renderers that are to be drawn.
  void Update(const std::vector<MeshRenderer*>& statics);
  const std::vector<Batch>& batches() const { return batches_; }
  DrawItem ItemOf(const Batch& batch) const;
  /// Times the batches were built, for tests and the workbench.
  int rebuilds() const { return rebuilds_; }

 private:
  struct Member {
    const MeshRenderer* renderer;
    uint32_t version;
    const Mesh* mesh;
    std::vector<const Material*> materials;
    int layer;
    bool operator==(const Member&) const = default;
  };
  /// Takes the renderers' signature afresh and rebuilds.
  void Resign(const std::vector<MeshRenderer*>& statics);
  void Rebuild(const std::vector<MeshRenderer*>& statics);

  std::vector<Member> signature_;
  std::vector<Batch> batches_;
  int rebuilds_ = 0;
};

}  // namespace tipper
