#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/core/transform.h"

namespace tipper {

/// A makers' query: every component of a named type under some roots, which
/// the conditions on the same object then cull. Run from the workbench under
/// --edit (add, call, get); nothing in the game depends on it.
class SceneObjectSelector : public Component {
 public:
  static void Describe(Type<SceneObjectSelector>& type);

  /// Kinds of asset an asset search can be narrowed to.
  enum class AssetType {
    All,
    Scene,
    Model,
    Template,
    Script,
    AudioMixer,
    AudioClip,
    Mesh,
    Material,
    Shader,
    Texture,
    Sprite,
    Font,
    Skin,
    AnimationClip,
    AnimatorController,
    PhysicsMaterial,
  };

  /// Fills `results` from the roots; an absent root is logged and skipped.
  void SearchType();
  /// "t:object" for all kinds, else "t:" and the kind's name.
  static std::string GetFilterStr(AssetType type);
  /// "t:" and the type's name after its first ".", with a trailing space;
  /// components and templates are searched as scripts and templates.
  static std::string GetFilterStr(std::string_view typeName);
  static bool IsSubAssetType(AssetType type);
  /// False, logged, for a name that is no kind.
  static bool IsSubAssetType(std::string_view typeName);
  static Vec3 CheckMinPosiiton(Vec3 current, Vec3 min);
  static Vec3 CheckMaxPosiiton(Vec3 current, Vec3 max);
  /// From `currentRoot` up, the first transform that `targetChild` lies under.
  static Transform* GetRootParent(Transform* currentRoot, Transform* targetChild);
  static bool IsParentContain(std::span<Transform* const> list, Transform* targetTransform);
  /// "Crates" with 12 children becomes "Crates:12"; a count already there is replaced.
  static void RenameWithChildCount(SceneObject& object);
  /// Where the count mark of a name starts, or -1.
  static int indexOfCountId(std::string_view text);
  /// The last child for an odd index, the first for an even one, null without children.
  static SceneObject* FirstOrLastChildren(SceneObject& root, int index);
  static void SetParent(Transform& current, Transform* targetParent);

  /// RenameWithChildCount on this selector's own object, for the workbench.
  void RenameSelfWithChildCount();

  std::string targetTypeName = "Transform";
  std::vector<Ref<Component>> results;
  bool includeInactive = true;
  std::vector<Ref<Transform>> roots;

  void OnReset() override;
};

std::span<const EnumName<SceneObjectSelector::AssetType>> EnumNames(SceneObjectSelector::AssetType);

}  // namespace tipper
