/*
 * Checks the JSON assets and returns what is wrong with them as lines of text. Run builds scenes
 * and prototypes from their files and gathers their roots, then looks over the build list and the
 * untyped calls of those roots, and last hands the run to the registered checkers. Problems
 * collect in two places, the Templates that build the objects and the AssetCheckRun that the
 * checks write to, and are joined at the end. A bad file is noted and passed over, so it does not
 * hide the problems of others.
 */
#include "engine/scene/asset_check.h"

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/assets.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"

namespace tipper {

namespace {

constexpr std::string_view kScenesFolder = "scenes/";
constexpr std::string_view kBuildList = "scenes/build.json";
constexpr std::string_view kJsonEnding = ".json";

std::optional<Json> ReadDocument(const Assets& assets, const std::string& file,
                                 AssetCheckRun& run) {
  std::optional<std::string> text = assets.ReadText(file);
  if (!text) {
    run.Problem(file, nullptr, "", "cannot be read");
    return std::nullopt;
  }
  std::string error;
  std::optional<Json> document = Json::Parse(*text, &error);
  if (!document) run.Problem(file, nullptr, "", "not JSON: " + error);
  return document;
}

void CheckBuildList(const Assets& assets, AssetCheckRun& run) {
  std::string file(kBuildList);
  // Having no build list is allowed and reports nothing.
  if (!assets.Exists(file)) return;
  std::optional<Json> list = ReadDocument(assets, file, run);
  if (!list) return;
  if (!list->IsArray()) {
    run.Problem(file, nullptr, "", "the build list is a list of scene names");
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    std::string name = (*list)[i].AsString();
    // An entry is a bare name: "town" stands for scenes/town.json.
    if (!assets.Exists(std::string(kScenesFolder) + name + std::string(kJsonEnding))) {
      run.Problem(file, nullptr, "[" + std::to_string(i) + "]",
                  "scene \"" + name + "\" does not exist");
    }
  }
}

// Looks at the object's own components, not at those of its children.
bool HasOperation(const SceneObject& object, const std::string& name) {
  for (const Component* c : object.components()) {
    if (c->type().FindOperation(name)) return true;
  }
  return false;
}

/// A call wired without a type reaches whatever on its target has the
/// operation; when nothing there has it, the wiring is wrong. Typed calls and
/// targets that lead nowhere were judged when the file was read.
void CheckUntypedCalls(const std::string& file, const SceneObject& object, AssetCheckRun& run) {
  for (const Component* component : object.components()) {
    for (const FieldInfo* field : component->type().AllFields()) {
      if (!field->address) continue;
      // Finding the field needs a mutable owner; nothing is changed.
      const void* value = field->address(const_cast<Component*>(component));
      const std::vector<WiredCall>* calls = field->kind->WiredCalls(value);
      if (!calls) continue;
      for (size_t i = 0; i < calls->size(); ++i) {
        const WiredCall& call = (*calls)[i];
        bool untyped = !call.isSet && call.component.empty() && call.find.empty();
        if (!untyped || !call.target || HasOperation(*call.target, call.member)) continue;
        // The index counts from 0: the second call in a field "opened" of a component "Door" is
        // named Door.opened[1].
        run.Problem(
            file, &object,
            component->type().name() + "." + field->name + "[" + std::to_string(i) + "]",
            "nothing on \"" + call.target->Path() + "\" has an operation \"" + call.member + "\"");
      }
    }
  }
  for (const SceneObject* child : object.children()) CheckUntypedCalls(file, *child, run);
}

}  // namespace

void AssetCheckRun::Problem(std::string_view file, const SceneObject* object,
                            std::string_view field, std::string_view message) {
  std::string text(file);
  // Empty parts add no separator, so a problem without object or field reads "scenes/town.json:
  // cannot be read".
  auto add = [&](std::string_view part) {
    if (part.empty()) return;
    if (!text.empty()) text += ": ";
    text += part;
  };
  if (object) add(object->Path());
  add(field);
  add(message);
  problems_.push_back(std::move(text));
}

bool AssetCheck::Owned(std::string_view file) const {
  for (const AssetChecker& checker : checkers_) {
    for (const std::string& own : checker.ownFiles) {
      // An entry ending in a slash owns all that lies below it; any other must match the whole
      // name. "levels/" covers levels/one.json, "levels" does not. The test for empty keeps back()
      // off an empty string.
      bool folder = !own.empty() && own.back() == '/';
      if (folder ? file.starts_with(own) : file == own) return true;
    }
  }
  return false;
}

std::vector<std::string> AssetCheck::Run(Engine& engine) const {
  const Assets& assets = engine.assets();
  AssetCheckRun run(assets);
  // Prototypes of its own, so every file is read afresh and the game's stay as they are.
  Templates templates(assets);

  for (const std::string& file : assets.List("", kJsonEnding)) {
    // The build list lies in the scenes folder and ends in .json too, so without this test it
    // would be judged as a scene. Owned files are left to their checkers.
    if (file == kBuildList || Owned(file)) continue;
    if (file.starts_with(kScenesFolder)) {
      std::optional<Json> document = ReadDocument(assets, file, run);
      if (!document) continue;
      // IsObject comes first, so that the lookup by name is made on an object only.
      if (!document->IsObject() || !(*document)["objects"].IsArray()) {
        run.Problem(file, nullptr, "", "a scene is {\"objects\": [...]}");
        continue;
      }
      if (Scene* scene = templates.BuildScene(file, *document)) {
        for (const SceneObject* root : scene->roots()) run.roots_.push_back({file, root});
      }
    } else {
      // The ending is cut off, as prototypes go by path alone: props/lamp.json is asked for as
      // props/lamp.
      std::string path = file.substr(0, file.size() - kJsonEnding.size());
      if (const SceneObject* root = templates.Prototype(path)) run.roots_.push_back({file, root});
    }
  }
  CheckBuildList(assets, run);
  // The checks start after the loop, so that the checkers get a run holding the roots of all files
  // that could be built.
  for (const CheckedRoot& checked : run.roots_) CheckUntypedCalls(checked.file, *checked.root, run);
  for (const AssetChecker& checker : checkers_) checker.run(run);

  // The roots point at objects made by templates, so Reload has to wait until the checks are over
  // and the problems are copied out.
  std::vector<std::string> problems = templates.problems();
  problems.insert(problems.end(), run.problems().begin(), run.problems().end());
  templates.Reload();
  return problems;
}

}  // namespace tipper
