/*
 * Gives an object a visible mesh built from its collider when it starts. A box collider is
 * preferred, then a mesh collider, then the plain size field; with none of these it logs and draws
 * nothing. The result goes to the object's MeshRenderer, which is added if absent.
 */
#include "game/gameplay/map/collider_view.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace tipper {

void ColliderView::Describe(Type<ColliderView>& type) {
  type.Field("color", &ColliderView::color)
      .Field("checker", &ColliderView::checker)
      .Field("cellSize", &ColliderView::cellSize)
      .Field("size", &ColliderView::size);
}

void ColliderView::OnStart() {
  std::shared_ptr<Mesh> mesh;
  if (auto* box = GetComponent<BoxCollider>()) {
    mesh = Mesh::Box(box->size(), color);
    // Mesh::Box knows only the size, so the collider's offset is added afterwards.
    for (Vec3& p : mesh->positions) p += box->center();
  } else if (auto* shape = GetComponent<MeshCollider>()) {
    mesh = std::make_shared<Mesh>();
    const std::vector<Vec3>& v = shape->vertices();
    const std::vector<int>& index = shape->indices();
    // The bound ignores an incomplete last triangle: seven indices give two triangles.
    for (size_t i = 0; i + 2 < index.size(); i += 3) {
      Vec3 corner[3];
      bool valid = true;
      for (int k = 0; k < 3; ++k) {
        int at = index[i + static_cast<size_t>(k)];
        // One bad index drops the whole triangle, and valid stays false for its remaining corners.
        valid = valid && at >= 0 && static_cast<size_t>(at) < v.size();
        if (valid) corner[k] = v[static_cast<size_t>(at)] + shape->center();
      }
      if (!valid) continue;
      Vec3 middle = (corner[0] + corner[1] + corner[2]) / 3.0f;
      // Floor keeps cells equally wide across zero, and comparing with 0 handles negative sums,
      // where the remainder is -1. With cellSize 2, a middle at x 3, z 1 gives 1 + 0, so checker;
      // x 3, z -1 gives 1 - 1, so color.
      bool odd = cellSize > 0 && (static_cast<int>(std::floor(middle.x / cellSize)) +
                                  static_cast<int>(std::floor(middle.z / cellSize))) %
                                         2 !=
                                     0;
      // Corners are not shared between triangles, so each can have a single flat colour.
      for (const Vec3& p : corner) {
        mesh->indices.push_back(static_cast<uint32_t>(mesh->positions.size()));
        mesh->positions.push_back(p);
        mesh->colors.push_back(odd ? checker : color);
      }
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
  } else if (size != Vec3(0)) {
    mesh = Mesh::Box(size, color);
  } else {
    Log::Error("{}: no box or mesh collider to draw, and no size", Path());
    return;
  }
  MeshRenderer* renderer = GetComponent<MeshRenderer>();
  if (!renderer) renderer = &object().AddComponent<MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
}

}  // namespace tipper
