#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "engine/canvas/canvas_module.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/assets.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "engine/tween/tweens.h"
#include "platform/memory_preferences.h"
#include "support/temp_folder.h"

namespace tipper::testing_support {

/// A folder of templates written by one test, looked up before the packaged assets.
class TemplateFolder : public TempFolder {
 public:
  void Write(std::string_view templatePath, std::string_view json) const {
    std::filesystem::path file = path() / Templates::FileOf(templatePath);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << json;
  }
};

/// The game's types and packaged data on an engine with physics, tweens and
/// input, and an empty level scene loaded.
class GameplayWorld {
 public:
  GameplayWorld() : engine_({.assetRoots = {folder.path(), Assets::PackagedRoot()}}) {
    SetPrefs(&prefs);
    RegisterAllTypes(engine_.runtime().types());
    InstallTweens(engine_);
    InstallCanvas(engine_);
    input_ = std::make_unique<Input>(engine_);
    physics_ = std::make_unique<Physics>(engine_);
    folder.Write("scenes/GameplayTest", R"({"objects": [{"name": "Site"}]})");
    engine_.scenes().LoadNow("GameplayTest");
  }
  ~GameplayWorld() {
    physics_.reset();
    input_.reset();
    SetPrefs(nullptr);
  }
  GameplayWorld(const GameplayWorld&) = delete;
  GameplayWorld& operator=(const GameplayWorld&) = delete;

  Engine& engine() { return engine_; }
  Input& input() { return *input_; }
  void Frames(int count, double seconds = 1.0 / 50) {
    for (int i = 0; i < count; ++i) engine_.Step(seconds);
  }
  /// Frames until `total` seconds of game time at scale 1.
  void RunFor(double total) { Frames(static_cast<int>(total * 50 + 0.5)); }

  /// Writes a template and makes a copy of it in the scene.
  SceneObject& Make(std::string_view path, std::string_view json) {
    folder.Write(path, json);
    SceneObject* made = engine_.templates().Instantiate(path);
    if (!made) throw std::runtime_error("template did not build");
    return *made;
  }

  /// A kinematic box body named `name` at `position`, for driving into triggers.
  static BoxCollider& Sensor(std::string name, Vec3 position, std::string tag = "") {
    SceneObject& o = SceneObject::Create(std::move(name));
    o.SetTag(std::move(tag));
    o.transform().SetPosition(position);
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize({1, 1, 1});
    o.AddComponent<Rigidbody>().SetKinematic(true);
    return box;
  }

  /// A trigger box of 4 m at `position`.
  static BoxCollider& TriggerBox(std::string name, Vec3 position) {
    SceneObject& o = SceneObject::Create(std::move(name));
    o.transform().SetPosition(position);
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize({4, 4, 4});
    box.SetTrigger(true);
    return box;
  }

  TemplateFolder folder;
  MemoryPreferences prefs;

 private:
  Engine engine_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Physics> physics_;
};

}  // namespace tipper::testing_support
