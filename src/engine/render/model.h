#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/animation_clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace tipper {

/// A glTF model, mirrored into our left-handed space as it loads (x negated,
/// triangles turned round) and kept by asset path while anything uses it.
class Model {
 public:
  struct Node {
    std::string name;
    int parent = -1;
    Mat4 local{1};  ///< under its parent
    Mat4 world{1};  ///< under the model's root
    /// Null for a node that only groups others.
    std::shared_ptr<Mesh> mesh;
    /// The model's own material for each sub-mesh.
    std::vector<MaterialRef> materials;
  };

  /// "Models/loader.gltf" or ".glb"; null (its path logged once) when missing
  /// or broken.
  static std::shared_ptr<Model> Load(std::string_view assetPath);
  /// From bytes in memory; `where` names it in complaints, `baseDir` is where
  /// its external buffers lie.
  static std::shared_ptr<Model> FromBytes(std::span<const uint8_t> bytes, std::string_view where,
                                          const std::string& baseDir, std::string* error);

  const std::string& path() const { return path_; }
  const std::vector<Node>& nodes() const { return nodes_; }
  /// The first node of that name, or null.
  const Node* FindNode(std::string_view name) const;
  /// Every node's mesh under the model's root, with one sub-mesh a material;
  /// merged on first use (a model with one mesh at its root shares it).
  const Node& whole() const;
  /// The file's animations, by the nodes' names.
  const std::vector<AnimationClip>& clips() const { return clips_; }
  /// The first clip of that name, or null.
  const AnimationClip* FindClip(std::string_view name) const;

  /// Forgets the loaded models nothing else holds, so their meshes and
  /// textures are freed; the next Load reads the file again. Returns how many.
  static size_t ReleaseUnused();

 private:
  void BuildWhole() const;
  /// Whether anything outside the model holds one of its meshes.
  bool Held() const;

  std::string path_;
  std::vector<Node> nodes_;
  mutable Node whole_;
  mutable bool wholeBuilt_ = false;
  std::vector<AnimationClip> clips_;
};

}  // namespace tipper
