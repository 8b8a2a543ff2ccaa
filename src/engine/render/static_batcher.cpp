/*
 * Copies the geometry of static renderers into shared world-space meshes, one per combination of
 * material, layer, shadow flags and ground patch. Update compares the renderers with the signature
 * kept from the last build; on a difference Resign stores a new signature and Rebuild makes all
 * batches again from nothing. ItemOf then describes a batch for drawing. Its pointers lead to what
 * batches_ holds, so items must not be kept across an Update that rebuilds.
 */
#include "engine/render/static_batcher.h"

#include <cstdint>
#include <limits>
#include <map>
#include <tuple>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace tipper {

void StaticBatcher::Update(const std::vector<MeshRenderer*>& statics) {
  // Compared in place, so a frame in which nothing changed allocates nothing.
  auto unchanged = [&] {
    // The comparison goes by position, so the same renderers in another order also count as a
    // change.
    if (statics.size() != signature_.size()) return false;
    for (size_t i = 0; i < statics.size(); ++i) {
      MeshRenderer* r = statics[i];
      const Member& m = signature_[i];
      const std::shared_ptr<Mesh> mesh = r->mesh();
      const size_t subMeshes = mesh ? mesh->subMeshCount() : 0;
      if (m.renderer != r || m.version != r->transform().version() || m.mesh != mesh.get() ||
          m.layer != r->object().layer() || m.materials.size() != subMeshes) {
        return false;
      }
      for (size_t s = 0; s < subMeshes; ++s) {
        if (m.materials[s] != r->MaterialFor(s).get()) return false;
      }
    }
    return true;
  };
  if (!unchanged()) Resign(statics);
  for (MeshRenderer* r : statics) r->batched_ = true;
}

void StaticBatcher::Resign(const std::vector<MeshRenderer*>& statics) {
  std::vector<Member> signature;
  signature.reserve(statics.size());
  for (MeshRenderer* r : statics) {
    std::shared_ptr<Mesh> mesh = r->mesh();
    Member m{r, r->transform().version(), mesh.get(), {}, r->object().layer()};
    if (mesh) {
      for (size_t s = 0; s < mesh->subMeshCount(); ++s)
        m.materials.push_back(r->MaterialFor(s).get());
    }
    signature.push_back(std::move(m));
  }
  signature_ = std::move(signature);
  Rebuild(statics);
}

void StaticBatcher::Rebuild(const std::vector<MeshRenderer*>& statics) {
  ++rebuilds_;
  batches_.clear();
  using Key = std::tuple<const Material*, int, bool, bool, int, int>;
  std::map<Key, size_t> byKey;
  // Where each source vertex went in its batch, for the sub-mesh being
  // merged; reset through the list of those it touched, so a big model of
  // many sub-meshes is not swept once per sub-mesh.
  constexpr uint32_t kUnseen = std::numeric_limits<uint32_t>::max();
  std::vector<uint32_t> renumber;
  std::vector<uint32_t> touched;
  for (MeshRenderer* r : statics) {
    std::shared_ptr<Mesh> source = r->mesh();
    if (!source) continue;
    const Mat4& world = r->transform().localToWorld();
    // Inverse transpose, so normals stay perpendicular to their surfaces under uneven scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    // A mirroring transform, such as a scale of -1 on x, reverses the winding of triangles once
    // baked in. The second and third corners are swapped below to undo it, 0 1 2 becoming 0 2 1.
    const bool flips = glm::determinant(glm::mat3(world)) < 0;
    const Vec3 centre = source->bounds.Transformed(world).center();
    // floor, not a plain cast: a centre at x = -5 gives cell -1, where a cast would give 0 and
    // make the patch around the origin 80 m wide. The whole model goes by its centre, so its
    // triangles may reach over the patch's edge.
    const int cellX = static_cast<int>(std::floor(centre.x / kCellSize));
    const int cellZ = static_cast<int>(std::floor(centre.z / kCellSize));
    for (size_t s = 0; s < source->subMeshCount(); ++s) {
      MaterialRef material = r->MaterialFor(s);
      const Key key{material.get(), r->object().layer(), r->castShadows, r->receiveShadows, cellX,
                    cellZ};
      // The map holds an index, as push_back may move the batches and leave a pointer dangling.
      auto [it, added] = byKey.try_emplace(key, batches_.size());
      if (added) {
        Batch batch;
        batch.mesh = std::make_shared<Mesh>();
        batch.material = material;
        batch.layer = r->object().layer();
        batch.castShadows = r->castShadows;
        batch.receiveShadows = r->receiveShadows;
        batches_.push_back(std::move(batch));
      }
      Batch& batch = batches_[it->second];
      // Counts merged sub-meshes, not renderers: a renderer with three of them adds three in
      // total.
      ++batch.members;
      Mesh& mesh = *batch.mesh;
      const SubMesh range = source->subMesh(s);
      // Only the vertices this sub-mesh uses, renumbered in the order first used.
      if (renumber.size() < source->positions.size()) {
        renumber.resize(source->positions.size(), kUnseen);
      }
      for (uint32_t i = 0; i < range.indexCount; ++i) {
        const uint32_t from = source->indices[range.firstIndex + i];
        if (from >= renumber.size()) renumber.resize(size_t{from} + 1, kUnseen);
        // With 100 vertices already in the batch, source indices 7 9 7 map to 100, 101 and 100
        // again: the repeat is caught here and copies nothing.
        if (renumber[from] != kUnseen) continue;
        renumber[from] = static_cast<uint32_t>(mesh.positions.size());
        touched.push_back(from);
        mesh.positions.push_back(Vec3(world * Vec4(source->positions[from], 1)));
        // Missing attributes get a default, so the four arrays stay equally long and one index
        // fits them all.
        mesh.normals.push_back(from < source->normals.size()
                                   ? Maths::Normalize(normalMatrix * source->normals[from])
                                   : Vec3(0, 1, 0));
        mesh.colors.push_back(from < source->colors.size() ? source->colors[from] : Color::White());
        mesh.uvs.push_back(from < source->uvs.size() ? source->uvs[from] : Vec2(0));
      }
      // A trailing incomplete triangle is left out: 7 indices give two triangles.
      for (uint32_t i = 0; i + 2 < range.indexCount; i += 3) {
        const uint32_t* tri = &source->indices[range.firstIndex + i];
        mesh.indices.push_back(renumber[tri[0]]);
        mesh.indices.push_back(renumber[flips ? tri[2] : tri[1]]);
        mesh.indices.push_back(renumber[flips ? tri[1] : tri[2]]);
      }
      // The next sub-mesh may go to another batch, where these numbers would point at the wrong
      // vertices.
      for (uint32_t from : touched) renumber[from] = kUnseen;
      touched.clear();
    }
  }
  for (Batch& batch : batches_) {
    batch.mesh->RecalculateBounds();
    batch.mesh->MarkChanged();
  }
}

DrawItem StaticBatcher::ItemOf(const Batch& batch) const {
  DrawItem item;
  item.mesh = batch.mesh.get();
  item.range = {0, static_cast<uint32_t>(batch.mesh->indices.size())};
  item.material = batch.material.get();
  item.bounds = batch.mesh->bounds;
  item.layer = batch.layer;
  item.castShadows = batch.castShadows;
  item.receiveShadows = batch.receiveShadows;
  return item;
}

}  // namespace tipper
