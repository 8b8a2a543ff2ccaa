#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/model.h"
#include "engine/render/renderable.h"

namespace tipper {

/// Draws a node of a model (or all of it) with materials.
class MeshRenderer : public Renderable {
 public:
  static void Describe(Type<MeshRenderer>& type);

  /// Asset path of a glTF model.
  std::string model;
  /// The node to draw, without its children; empty draws the whole model.
  std::string node;
  /// One a sub-mesh; a missing or null entry uses the model's own.
  std::vector<MaterialRef> sharedMaterials;
  /// Never moves: drawn merged with its static neighbours of the same material.
  bool isStatic = false;

  /// The mesh drawn: one set by code, else the model's node (loaded on first use).
  std::shared_ptr<Mesh> mesh();
  void SetMesh(std::shared_ptr<Mesh> mesh);

  /// The first material as shared with others; setting it shares the given one.
  MaterialRef sharedMaterial();
  void SetSharedMaterial(MaterialRef material);
  /// This renderer's own copy of its first material, made on first use;
  /// changing it changes nothing else. The copy becomes its shared material.
  MaterialRef material();
  /// Own copies of every material.
  std::vector<MaterialRef> materials();
  /// The material drawn for a sub-mesh.
  MaterialRef MaterialFor(size_t subMesh);

  Bounds worldBounds() const override;
  void Gather(const ViewInfo& view, std::vector<DrawItem>& out) override;
  DrawCount CountDraws(const ViewInfo& view) override;

  /// Drawn as part of a merged static batch this frame.
  bool batched() const { return batched_; }

 private:
  friend class StaticBatcher;
  friend class Renderer;
  void Resolve();

  std::shared_ptr<Mesh> custom_;
  std::shared_ptr<Mesh> resolved_;
  std::vector<MaterialRef> modelMaterials_;
  std::string resolvedModel_, resolvedNode_;
  bool resolvedOnce_ = false;
  std::vector<bool> owned_;
  bool batched_ = false;
};

}  // namespace tipper
