#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/type.h"

namespace tipper {

class Assets;
class Scene;
class SceneObject;

/// Templates ("Bus/car1" is assets/Bus/car1.json) are parsed once into a
/// prototype and copied from memory after that.
///
/// A node:
///   {"name": "Cab", "tag": "Player", "layer": 8, "active": false,
///    "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
///    "components": {"Barrier": {"boom": "Arm/Boom"}, "Light#2": {"enabled": false}},
///    "children": [ ...nodes... ]}
/// A node that is another template with a few things changed:
///   {"template": "UI/Button", "name": "Play",
///    "set": {"Label/Text.text": "Play"},
///    "children": [{"name": "Label", ...merged into the template's child...}]}
/// References are paths relative to the object that holds the field. A
/// component's "enabled" (unless its type has a field of that name) switches it.
class Templates {
 public:
  static constexpr std::string_view kEnabledKey = "enabled";

  explicit Templates(const Assets& assets);
  ~Templates();

  static std::string FileOf(std::string_view path) { return std::string(path) + ".json"; }

  /// The prototype, built on first use; null (with the errors logged) when the
  /// template is missing or its root cannot be made.
  const SceneObject* Prototype(std::string_view path);
  bool Exists(std::string_view path) const;
  /// A live copy under `parent` (or in the active scene); null when missing.
  SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);

  /// Problems found while building prototypes, each naming file, object and field.
  const std::vector<std::string>& problems() const { return problems_; }
  void ClearProblems() { problems_.clear(); }
  /// Forgets every prototype, so the next use reads the files again.
  void Reload();

  /// Builds the roots of a scene file into a prototype scene.
  Scene* BuildScene(std::string_view file, const Json& document);

  /// Applies one node (as above) to `object`, which exists already. For the
  /// workbench and scene files.
  void ApplyNode(SceneObject& object, const Json& node, ReadContext& context, bool instance);
  SceneObject& BuildNode(const Json& node, SceneObject* parent, Scene* scene, ReadContext& context);

 private:
  void Report(ReadContext& context);

  const Assets& assets_;
  std::unordered_map<std::string, SceneObject*> prototypes_;
  std::unordered_map<std::string, Scene*> prototypeScenes_;
  std::vector<std::string> building_;
  std::vector<std::string> problems_;
};

}  // namespace tipper
