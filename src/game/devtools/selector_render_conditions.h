#pragma once

#include <string>
#include <vector>

#include "game/devtools/selector_condition.h"

namespace tipper {

class MeshRenderer;

/// Meshes of mesh renderers: how many sub-meshes, which mesh, and words of
/// its name (case counts). A mesh is named by its model's asset path, and
/// "#" and the node when the renderer draws one node: "models/loader.glb#Bucket".
class SelectorMeshFilterCondition : public SelectorCondition {
 public:
  static void Describe(Type<SelectorMeshFilterCondition>& type);
  static std::string MeshName(const MeshRenderer& renderer);
  void CullResult() override;
  void OnReset() override { ResetWithType("MeshRenderer"); }

  std::vector<std::string> exceptMeshs;
  std::vector<std::string> expectMeshs;
  std::vector<std::string> selfExceptWords;
  std::vector<std::string> selfExpectWords;
  bool requireSingleSubMesh = false;
  bool requireMultiSubMesh = false;
};

/// Materials of mesh renderers by asset path, their pictures by asset path
/// in one property, and their shaders by name ("Lit", "Unlit", ...).
class SelectorRendererCondition : public SelectorCondition {
 public:
  static void Describe(Type<SelectorRendererCondition>& type);
  /// An empty path matches a slot that uses the model's own material.
  static bool ContainTargetMaterial(MeshRenderer& renderer, const std::string& material);
  static bool ContainTargetTexture(MeshRenderer& renderer, const std::string& propertyName,
                                   const std::string& texture);
  static bool ContainTargetShader(MeshRenderer& renderer, const std::string& shader);
  void CullResult() override;
  void OnReset() override { ResetWithType("MeshRenderer"); }

  std::vector<std::string> exceptMaterials;
  std::vector<std::string> expectMaterials;
  std::vector<std::string> exceptTextures;
  std::vector<std::string> expectTextures;
  std::vector<std::string> exceptShaders;
  std::vector<std::string> expectShaders;
  bool requireSingleMatetrial = false;
  bool requireMultiMatetrial = false;
  std::string texturePropertyName = "_MainTex";
};

/// Texts by typeface and style. Every text is set in the game's one bold
/// typeface, `kTypeface`, so its style is bold (1) of normal 0, bold 1,
/// italic 2 and bold italic 3.
class SelectorTextCondition : public SelectorCondition {
 public:
  static void Describe(Type<SelectorTextCondition>& type);
  static constexpr const char* kTypeface = "Bold";
  static constexpr int kTypefaceStyle = 1;
  void CullResult() override;
  void OnReset() override { ResetWithType("Text"); }

  std::vector<std::string> exceptFonts;
  std::vector<std::string> expectFonts;
  std::vector<int> exceptFontsStyle;
  std::vector<int> expectFontsStyle;
};

}  // namespace tipper
