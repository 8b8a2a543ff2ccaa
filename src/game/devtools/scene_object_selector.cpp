/*
 * Collects components of a named type from a list of root transforms, and offers static helpers
 * for asset filter strings, hierarchy lookups and child counts in names. SearchType reads the
 * roots, which OnReset seeds with the object's own transform, and rebuilds the results from them.
 * The asset helpers all draw on one table of kind names, while the hierarchy helpers walk parent
 * links upward and keep no state.
 */
#include "game/devtools/scene_object_selector.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/foundation/util/extensity_method.h"

namespace tipper {

namespace {

// The names serve both ways: they are written into filter strings and matched against type names.
// A kind added to the enum needs a row here, or GetFilterStr logs it as unknown and searches all
// kinds.
constexpr EnumName<SceneObjectSelector::AssetType> kAssetTypeNames[] = {
    {"All", SceneObjectSelector::AssetType::All},
    {"Scene", SceneObjectSelector::AssetType::Scene},
    {"Model", SceneObjectSelector::AssetType::Model},
    {"Template", SceneObjectSelector::AssetType::Template},
    {"Script", SceneObjectSelector::AssetType::Script},
    {"AudioMixer", SceneObjectSelector::AssetType::AudioMixer},
    {"AudioClip", SceneObjectSelector::AssetType::AudioClip},
    {"Mesh", SceneObjectSelector::AssetType::Mesh},
    {"Material", SceneObjectSelector::AssetType::Material},
    {"Shader", SceneObjectSelector::AssetType::Shader},
    {"Texture", SceneObjectSelector::AssetType::Texture},
    {"Sprite", SceneObjectSelector::AssetType::Sprite},
    {"Font", SceneObjectSelector::AssetType::Font},
    {"Skin", SceneObjectSelector::AssetType::Skin},
    {"AnimationClip", SceneObjectSelector::AssetType::AnimationClip},
    {"AnimatorController", SceneObjectSelector::AssetType::AnimatorController},
    {"PhysicsMaterial", SceneObjectSelector::AssetType::PhysicsMaterial},
};

// Cuts only at the first dot, so "Engine.UI.Button" gives "UI.Button". A name without a dot comes
// back whole. The result views the caller's characters and must not outlive them.
std::string_view AfterFirstDot(std::string_view name) {
  size_t dot = name.find('.');
  return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

// Matches exactly, including case. The pointer leads into the static table, so it stays valid.
const EnumName<SceneObjectSelector::AssetType>* KindNamed(std::string_view name) {
  for (const auto& entry : kAssetTypeNames) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

/// A whole integer with an optional sign and blanks around it.
bool IsWholeInteger(std::string_view text) {
  // The cast matters: isspace and isdigit are undefined for negative char values, which non-ASCII
  // bytes can have.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  // Rejects blank text and a lone sign, which all_of would otherwise accept as an empty range.
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

// The argument's value is ignored; its type alone selects this overload.
std::span<const EnumName<SceneObjectSelector::AssetType>> EnumNames(
    SceneObjectSelector::AssetType) {
  return kAssetTypeNames;
}

void SceneObjectSelector::Describe(Type<SceneObjectSelector>& type) {
  type.Field("targetTypeName", &SceneObjectSelector::targetTypeName)
      .Field("results", &SceneObjectSelector::results)
      .Field("includeInactive", &SceneObjectSelector::includeInactive)
      .Field("roots", &SceneObjectSelector::roots)
      .Operation("SearchType", &SceneObjectSelector::SearchType)
      .Operation("RenameSelfWithChildCount", &SceneObjectSelector::RenameSelfWithChildCount);
}

void SceneObjectSelector::OnReset() {
  // Adds the own transform only if it isn't listed yet, so repeated resets don't make SearchType
  // visit it twice. Roots already there are kept.
  if (std::none_of(roots.begin(), roots.end(),
                   [this](const Ref<Transform>& r) { return r.get() == &transform(); })) {
    roots.emplace_back(&transform());
  }
}

void SceneObjectSelector::SearchType() {
  results.clear();
  for (size_t i = 0; i < roots.size(); ++i) {
    if (!roots[i]) {
      Log::Error("{}: Null Root Item Elemnt At Index{}", Path(), i);
      continue;
    }
    // Hits are appended root by root without removing duplicates, so a component found under two
    // overlapping roots is listed twice.
    for (Component* found : ExtensityMethod::GetComponentsInChildren(
             roots[i]->object(), targetTypeName, includeInactive)) {
      results.emplace_back(found);
    }
  }
}

std::string SceneObjectSelector::GetFilterStr(AssetType type) {
  // Handled before the table, whose row for this kind would give "t:All".
  if (type == AssetType::All) return "t:object";
  for (const auto& entry : kAssetTypeNames) {
    if (entry.value == type) return "t:" + std::string(entry.name);
  }
  Log::Error("asset kind {} is unknown; all kinds are searched", static_cast<int>(type));
  return "t:object";
}

std::string SceneObjectSelector::GetFilterStr(std::string_view typeName) {
  // The prefix is cut before the two renames, so "Engine.Component" also becomes "t:Script ". The
  // name isn't checked against the table.
  std::string_view name = AfterFirstDot(typeName);
  // A component is found as the script that defines it, an object as a template.
  if (name == "Component") name = "Script";
  if (name == "SceneObject") name = "Template";
  return "t:" + std::string(name) + " ";
}

bool SceneObjectSelector::IsSubAssetType(AssetType type) {
  return type == AssetType::Mesh || type == AssetType::Sprite || type == AssetType::AnimationClip;
}

bool SceneObjectSelector::IsSubAssetType(std::string_view typeName) {
  // Only one prefix is dropped: "Engine.Sprite" is found as Sprite, while "Engine.UI.Sprite"
  // leaves "UI.Sprite", which matches no kind and is logged.
  const auto* kind = KindNamed(AfterFirstDot(typeName));
  if (!kind) {
    Log::Error("\"{}\" is no kind of asset", typeName);
    return false;
  }
  return IsSubAssetType(kind->value);
}

Vec3 SceneObjectSelector::CheckMinPosiiton(Vec3 current, Vec3 min) {
  // Works per axis, so (1, 5, 3) and (2, 4, 3) give (1, 4, 3), which may equal neither input.
  return glm::min(current, min);
}

Vec3 SceneObjectSelector::CheckMaxPosiiton(Vec3 current, Vec3 max) {
  return glm::max(current, max);
}

Transform* SceneObjectSelector::GetRootParent(Transform* currentRoot, Transform* targetChild) {
  if (!currentRoot) return nullptr;
  if (!targetChild) return currentRoot;
  // Finds the nearest common ancestor, counting both transforms themselves. If A holds B and D,
  // and B holds C, then starting at C with target D tries C, B and then A, which is returned.
  // Transforms in separate trees give null.
  for (Transform* at = currentRoot; at; at = at->parent()) {
    for (Transform* up = targetChild; up; up = up->parent()) {
      if (up == at) return at;
    }
  }
  return nullptr;
}

bool SceneObjectSelector::IsParentContain(std::span<Transform* const> list,
                                          Transform* targetTransform) {
  // Starts at the target itself, so a listed target counts as contained. A null target gives
  // false.
  for (Transform* at = targetTransform; at; at = at->parent()) {
    if (std::find(list.begin(), list.end(), at) != list.end()) return true;
  }
  return false;
}

int SceneObjectSelector::indexOfCountId(std::string_view text) {
  int found = -1;
  for (size_t i = text.size(); i-- > 0;) {
    if (text[i] != ':' || i + 1 == text.size()) continue;
    // Only the last colon can qualify, since an earlier one has a colon in its tail. "Crates:3:4"
    // gives 8, while "Crates:" and "Crates:x" give -1.
    if (IsWholeInteger(text.substr(i + 1))) found = static_cast<int>(i);
  }
  return found;
}

void SceneObjectSelector::RenameWithChildCount(SceneObject& object) {
  std::string name = object.name();
  int mark = indexOfCountId(name);
  // Cutting the old count first keeps repeated runs from piling up marks. A mark at 0 is valid too
  // and leaves an empty base name. Any name ending in a colon and a number loses that number,
  // whatever it meant.
  if (mark >= 0) name.resize(static_cast<size_t>(mark));
  object.SetName(name + ":" + std::to_string(object.childCount()));
}

void SceneObjectSelector::RenameSelfWithChildCount() { RenameWithChildCount(object()); }

SceneObject* SceneObjectSelector::FirstOrLastChildren(SceneObject& root, int index) {
  // Guards front and back, which are undefined on an empty list.
  if (root.childCount() == 0) return nullptr;
  // Compared with 0 rather than 1 because -3 % 2 is -1 in C++, so negative odd indexes also pick
  // the last child.
  return index % 2 != 0 ? root.children().back() : root.children().front();
}

void SceneObjectSelector::SetParent(Transform& current, Transform* targetParent) {
  // A null parent is passed on as null instead of being dereferenced.
  current.object().SetParent(targetParent ? &targetParent->object() : nullptr, true);
}

}  // namespace tipper
