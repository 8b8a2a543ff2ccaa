/*
 * Culls a selector's results by mesh, material, texture, shader and font. The mesh and renderer
 * conditions first reduce the list to MeshRenderer entries, which the unchecked casts in the
 * helpers depend on, then apply the count rule and after it their except and expect lists. The
 * text condition does not narrow the list by kind, so it tests each entry with a dynamic_cast.
 */
#include "game/devtools/selector_render_conditions.h"

#include <algorithm>

#include "engine/canvas/text.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace tipper {
namespace {

size_t SubMeshes(MeshRenderer& renderer) {
  std::shared_ptr<Mesh> mesh = renderer.mesh();
  // A renderer without a mesh counts as 0, so the "single" rule keeps it and the "multi" rule
  // drops it.
  return mesh ? mesh->subMeshCount() : 0;
}

/// A slot's material as written: its asset path, empty for the model's own
/// or one made in code.
std::string SlotPath(MeshRenderer& renderer, size_t slot) {
  // sharedMaterials can be shorter than the number of slots, so the range is tested before the
  // entry. A slot past the end and a null entry both give an empty path.
  if (slot < renderer.sharedMaterials.size() && renderer.sharedMaterials[slot])
    return renderer.sharedMaterials[slot]->path();
  return {};
}

// This asks MaterialFor for each slot's material, whereas SlotPath reads the sharedMaterials list
// directly.
template <class Each>
bool AnyMaterial(MeshRenderer& renderer, const Each& each) {
  // At least slot 0 is tried, so a renderer without a mesh can still match by its material.
  const size_t slots = std::max<size_t>(1, SubMeshes(renderer));
  for (size_t i = 0; i < slots; ++i) {
    MaterialRef material = renderer.MaterialFor(i);
    if (material && each(*material)) return true;
  }
  return false;
}

/// The sub-mesh or material count rule: "single" drops more than one, "multi"
/// drops one or none, both together drop nothing.
void CountRule(std::vector<Ref<Component>>& results, bool single, bool multi,
               size_t (*count)(MeshRenderer&)) {
  // Equal flags ask nothing about the count, whether both are off or both on.
  if (single == multi) return;
  SelectorCondition::Keep(results, [&](Component& c) {
    const size_t n = count(static_cast<MeshRenderer&>(c));
    // The flags differ here, so `single` alone decides: a count of 3 goes under "single" and stays
    // under "multi", and a count of 1 the other way round.
    return single ? n <= 1 : n > 1;
  });
}

// The cast is unchecked, so use it only on results that have been through KeepKind<MeshRenderer>.
MeshRenderer& AsRenderer(Component& c) { return static_cast<MeshRenderer&>(c); }

}  // namespace

// ---- meshes ----

void SelectorMeshFilterCondition::Describe(Type<SelectorMeshFilterCondition>& type) {
  type.Base<SelectorCondition>()
      .Field("exceptMeshs", &SelectorMeshFilterCondition::exceptMeshs)
      .Field("expectMeshs", &SelectorMeshFilterCondition::expectMeshs)
      .Field("selfExceptWords", &SelectorMeshFilterCondition::selfExceptWords)
      .Field("selfExpectWords", &SelectorMeshFilterCondition::selfExpectWords)
      .Field("requireSingleSubMesh", &SelectorMeshFilterCondition::requireSingleSubMesh)
      .Field("requireMultiSubMesh", &SelectorMeshFilterCondition::requireMultiSubMesh);
}

std::string SelectorMeshFilterCondition::MeshName(const MeshRenderer& renderer) {
  // Model "door.glb" with node "Leaf" becomes "door.glb#Leaf"; without a node the model stands
  // alone. An entry "door.glb" in the exact lists therefore does not match the mesh of a node.
  return renderer.node.empty() ? renderer.model : renderer.model + "#" + renderer.node;
}

void SelectorMeshFilterCondition::CullResult() {
  std::vector<Ref<Component>>* results = LiveResults();
  if (!results) return;
  // Both CountRule and the name tests cast to MeshRenderer, so other kinds must be gone before
  // them.
  KeepKind<MeshRenderer>(*results);
  CountRule(*results, requireSingleSubMesh, requireMultiSubMesh, &SubMeshes);
  auto named = [](Component& c, const std::string& mesh) {
    return MeshName(AsRenderer(c)) == mesh;
  };
  ExceptExpect(*results, exceptMeshs, expectMeshs, named);
  // These words match any part of the same full name, model path included, and case counts. A word
  // that occurs in a folder of the path matches too.
  ExceptExpect(*results, selfExceptWords, selfExpectWords,
               [](Component& c, const std::string& word) {
                 return MeshName(AsRenderer(c)).find(word) != std::string::npos;
               });
}

// ---- renderers ----

void SelectorRendererCondition::Describe(Type<SelectorRendererCondition>& type) {
  type.Base<SelectorCondition>()
      .Field("exceptMaterials", &SelectorRendererCondition::exceptMaterials)
      .Field("expectMaterials", &SelectorRendererCondition::expectMaterials)
      .Field("exceptTextures", &SelectorRendererCondition::exceptTextures)
      .Field("expectTextures", &SelectorRendererCondition::expectTextures)
      .Field("exceptShaders", &SelectorRendererCondition::exceptShaders)
      .Field("expectShaders", &SelectorRendererCondition::expectShaders)
      .Field("requireSingleMatetrial", &SelectorRendererCondition::requireSingleMatetrial)
      .Field("requireMultiMatetrial", &SelectorRendererCondition::requireMultiMatetrial)
      .Field("texturePropertyName", &SelectorRendererCondition::texturePropertyName);
}

bool SelectorRendererCondition::ContainTargetMaterial(MeshRenderer& renderer,
                                                      const std::string& material) {
  // With 3 sub-meshes and one entry in sharedMaterials, slots 1 and 2 read as empty paths, so an
  // empty `material` matches such a renderer. Without a mesh, slot 0 is still compared.
  const size_t slots = std::max<size_t>(1, SubMeshes(renderer));
  for (size_t i = 0; i < slots; ++i) {
    if (SlotPath(renderer, i) == material) return true;
  }
  return false;
}

bool SelectorRendererCondition::ContainTargetTexture(MeshRenderer& renderer,
                                                     const std::string& propertyName,
                                                     const std::string& texture) {
  return AnyMaterial(renderer, [&](const Material& m) {
    std::shared_ptr<Texture> picture = m.GetTexture(propertyName);
    // A missing texture matches nothing, not even an empty name.
    return picture && picture->path() == texture;
  });
}

bool SelectorRendererCondition::ContainTargetShader(MeshRenderer& renderer,
                                                    const std::string& shader) {
  return AnyMaterial(renderer, [&](const Material& m) {
    // The Shader{} argument only selects the name table by its type. The first entry with the
    // material's value decides the answer, and a value not in the table matches no name.
    for (const auto& entry : EnumNames(Shader{}))
      if (entry.value == m.shader()) return entry.name == shader;
    return false;
  });
}

void SelectorRendererCondition::CullResult() {
  std::vector<Ref<Component>>* results = LiveResults();
  if (!results) return;
  KeepKind<MeshRenderer>(*results);
  CountRule(*results, requireSingleMatetrial, requireMultiMatetrial, &SubMeshes);
  // An empty path stands for the model's own material, in both lists.
  for (const std::string& material : exceptMaterials) {
    // ExceptExpect would skip an empty except word, and here the empty path has a meaning, so the
    // two passes are written out.
    Keep(*results, [&](Component& c) { return !ContainTargetMaterial(AsRenderer(c), material); });
  }
  // As in ExceptExpect, an empty list must skip the pass, since any_of would be false for every
  // renderer.
  if (!expectMaterials.empty()) {
    Keep(*results, [&](Component& c) {
      return std::any_of(expectMaterials.begin(), expectMaterials.end(),
                         [&](const auto& m) { return ContainTargetMaterial(AsRenderer(c), m); });
    });
  }
  // Textures are looked up under texturePropertyName alone; a picture bound to another property of
  // the material does not count.
  ExceptExpect(*results, exceptTextures, expectTextures,
               [this](Component& c, const std::string& texture) {
                 return ContainTargetTexture(AsRenderer(c), texturePropertyName, texture);
               });
  ExceptExpect(*results, exceptShaders, expectShaders, [](Component& c, const std::string& s) {
    return ContainTargetShader(AsRenderer(c), s);
  });
}

// ---- texts ----

void SelectorTextCondition::Describe(Type<SelectorTextCondition>& type) {
  type.Base<SelectorCondition>()
      .Field("exceptFonts", &SelectorTextCondition::exceptFonts)
      .Field("expectFonts", &SelectorTextCondition::expectFonts)
      .Field("exceptFontsStyle", &SelectorTextCondition::exceptFontsStyle)
      .Field("expectFontsStyle", &SelectorTextCondition::expectFontsStyle);
}

void SelectorTextCondition::CullResult() {
  std::vector<Ref<Component>>* results = LiveResults();
  if (!results) return;
  // The font is compared with the one constant kTypeface, not with anything read from the text.
  // Entries that are no texts match no font, so a filled expectFonts drops them, while the style
  // pass further down keeps them.
  ExceptExpect(*results, exceptFonts, expectFonts, [](Component& c, const std::string& font) {
    return dynamic_cast<Text*>(&c) && font == kTypeface;
  });
  auto styled = [](Component& c, int style) {
    return dynamic_cast<Text*>(&c) && style == kTypefaceStyle;
  };
  // Styles are numbers, so there is no empty entry to skip: each value in the list counts, 0
  // included.
  for (int style : exceptFontsStyle)
    Keep(*results, [&](Component& c) { return !styled(c, style); });
  // An empty list asks nothing. A filled one without kTypefaceStyle drops every text still in the
  // results.
  if (!expectFontsStyle.empty()) {
    // Results that are no texts stay in this pass.
    Keep(*results, [&](Component& c) {
      return !dynamic_cast<Text*>(&c) ||
             std::any_of(expectFontsStyle.begin(), expectFontsStyle.end(),
                         [&](int style) { return styled(c, style); });
    });
  }
}

}  // namespace tipper
