/*
 * Turns a model path and node name, or a mesh set by code, into draw items with materials. Resolve
 * loads lazily and runs before the mesh or the model's materials are used; MaterialFor then picks
 * the material of a sub-mesh. material() and materials() replace shared entries by clones, and
 * `owned_` remembers which slots hold one.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace tipper {

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
  type.Field("model", &MeshRenderer::model)
      .Field("node", &MeshRenderer::node)
      .Field("materials", &MeshRenderer::sharedMaterials)
      .Field("static", &MeshRenderer::isStatic);
  DescribeRenderable(type);
}

void MeshRenderer::Resolve() {
  if (custom_ || (resolvedOnce_ && resolvedModel_ == model && resolvedNode_ == node)) return;
  // Set before loading, so a missing model or node isn't looked up again until `model` or `node`
  // changes.
  resolvedOnce_ = true;
  resolvedModel_ = model;
  resolvedNode_ = node;
  resolved_.reset();
  modelMaterials_.clear();
  if (model.empty()) return;
  std::shared_ptr<Model> loaded = Model::Load(model);
  if (!loaded) return;
  const Model::Node* found = node.empty() ? &loaded->whole() : loaded->FindNode(node);
  if (!found) {
    Log::Error("{}: model {} has no node \"{}\"", Path(), model, node);
    return;
  }
  // Copies of the pointers keep the mesh alive after `loaded` goes out of scope.
  resolved_ = found->mesh;
  modelMaterials_ = found->materials;
}

std::shared_ptr<Mesh> MeshRenderer::mesh() {
  Resolve();
  return custom_ ? custom_ : resolved_;
}

// Null goes back to the model's mesh.
void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) { custom_ = std::move(mesh); }

MaterialRef MeshRenderer::MaterialFor(size_t subMesh) {
  Resolve();
  if (subMesh < sharedMaterials.size() && sharedMaterials[subMesh]) return sharedMaterials[subMesh];
  if (subMesh < modelMaterials_.size() && modelMaterials_[subMesh]) {
    return modelMaterials_[subMesh];
  }
  return DefaultMaterial();
}

MaterialRef MeshRenderer::sharedMaterial() { return MaterialFor(0); }

void MeshRenderer::SetSharedMaterial(MaterialRef material) {
  if (sharedMaterials.empty()) sharedMaterials.resize(1);
  sharedMaterials[0] = std::move(material);
  // The slot holds a shared material again, so the next material() must clone it afresh.
  if (!owned_.empty()) owned_[0] = false;
}

MaterialRef MeshRenderer::material() {
  std::shared_ptr<Mesh> drawn = mesh();
  const size_t count = std::max<size_t>(1, drawn ? drawn->subMeshCount() : 1);
  if (sharedMaterials.size() < count) sharedMaterials.resize(count);
  owned_.resize(sharedMaterials.size(), false);
  if (!owned_[0]) {
    // MaterialFor fills a null slot from the model or the default, so there is something to clone.
    sharedMaterials[0] = MaterialFor(0)->Clone();
    owned_[0] = true;
  }
  return sharedMaterials[0];
}

std::vector<MaterialRef> MeshRenderer::materials() {
  std::shared_ptr<Mesh> drawn = mesh();
  const size_t count = std::max(sharedMaterials.size(), drawn ? drawn->subMeshCount() : 1);
  std::vector<MaterialRef> sources;
  for (size_t i = 0; i < count; ++i) sources.push_back(MaterialFor(i));
  sharedMaterials.resize(count);
  owned_.resize(count, false);
  for (size_t i = 0; i < count; ++i) {
    // Slots cloned before keep their copy, so two calls return the same materials.
    if (owned_[i]) continue;
    sharedMaterials[i] = sources[i]->Clone();
    owned_[i] = true;
  }
  return sharedMaterials;
}

Bounds MeshRenderer::worldBounds() const {
  // Resolve only fills the cached mesh and materials, but it isn't const.
  const_cast<MeshRenderer*>(this)->Resolve();
  const Mesh* drawn = custom_ ? custom_.get() : resolved_.get();
  if (!drawn) return {};
  return drawn->bounds.Transformed(transform().localToWorld());
}

void MeshRenderer::Gather(const ViewInfo&, std::vector<DrawItem>& out) {
  std::shared_ptr<Mesh> drawn = mesh();
  // A batched renderer is already drawn in the merged batch; an item here would draw it twice.
  if (!drawn || batched_) return;
  const Mat4& world = transform().localToWorld();
  const Bounds bounds = drawn->bounds.Transformed(world);
  for (size_t s = 0; s < drawn->subMeshCount(); ++s) {
    MaterialRef m = MaterialFor(s);
    DrawItem item = MakeItem(*drawn, drawn->subMesh(s), *m);
    item.bounds = bounds;
    out.push_back(item);
  }
}

Renderable::DrawCount MeshRenderer::CountDraws(const ViewInfo&) {
  Resolve();
  const Mesh* drawn = custom_ ? custom_.get() : resolved_.get();
  DrawCount count;
  // Skips what Gather skips, so the counts match its items.
  if (!drawn || batched_) return count;
  for (size_t s = 0; s < drawn->subMeshCount(); ++s) {
    ++count.calls;
    count.triangles += static_cast<int>(drawn->subMesh(s).indexCount / 3);
  }
  return count;
}

}  // namespace tipper
