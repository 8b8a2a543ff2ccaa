/*
 * Gives renderables a default draw count, which runs Gather and adds up the result, and a helper
 * that turns a mesh run into a world-space draw.
 */
#include "engine/render/renderable.h"

#include "engine/core/object.h"

namespace tipper {

Renderable::DrawCount Renderable::CountDraws(const ViewInfo& view) {
  std::vector<DrawItem> items;
  Gather(view, items);
  DrawCount count;
  for (const DrawItem& item : items) {
    ++count.calls;
    // Three indices make a triangle: a range of 36 counts as 12.
    count.triangles += static_cast<int>(item.range.indexCount / 3);
  }
  return count;
}

DrawItem Renderable::MakeItem(const Mesh& mesh, SubMesh range, const Material& material) const {
  DrawItem item;
  // Only pointers are kept, so mesh and material must outlive the item.
  item.mesh = &mesh;
  item.range = range;
  item.material = &material;
  item.model = transform().localToWorld();
  item.bounds = mesh.bounds.Transformed(item.model);
  item.layer = object().layer();
  item.castShadows = castShadows;
  item.receiveShadows = receiveShadows;
  return item;
}

}  // namespace tipper
