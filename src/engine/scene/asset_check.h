#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tipper {

class Assets;
class Engine;
class SceneObject;

/// A scene's root or a template, as prototype objects: built, references
/// resolved, nothing run.
struct CheckedRoot {
  std::string file;
  const SceneObject* root = nullptr;
};

/// What a checker is given while a check runs.
class AssetCheckRun {
 public:
  explicit AssetCheckRun(const Assets& assets) : assets_(assets) {}

  const Assets& assets() const { return assets_; }
  /// Every scene root and every template under assets/.
  const std::vector<CheckedRoot>& roots() const { return roots_; }
  /// Adds "file: object: field: message"; an empty part is left out.
  void Problem(std::string_view file, const SceneObject* object, std::string_view field,
               std::string_view message);
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  friend class AssetCheck;
  const Assets& assets_;
  std::vector<CheckedRoot> roots_;
  std::vector<std::string> problems_;
};

/// One more kind of check, added by the module whose data it knows: data rows,
/// tween names, sounds.
struct AssetChecker {
  /// JSON files under assets/ that hold this checker's data rather than
  /// templates: asset paths, or folders ending in "/".
  std::vector<std::string> ownFiles;
  std::function<void(AssetCheckRun&)> run;
};

/// Loads every scene and template under assets/ without running any of it,
/// resolves every reference, wired call and template path, checks the build
/// list, then runs the added checkers. Each problem names the file, the object
/// and the field.
class AssetCheck {
 public:
  void Add(AssetChecker checker) { checkers_.push_back(std::move(checker)); }
  std::vector<std::string> Run(Engine& engine) const;

 private:
  bool Owned(std::string_view file) const;
  std::vector<AssetChecker> checkers_;
};

}  // namespace tipper
