/*
 * Commands that load scenes, build objects from templates, describe and search what is there,
 * write an object back to a file and check the assets. Handlers look up the names they are given
 * and answer with a failure if one is not found. Loading and creating do so before they take over
 * the start, so a mistyped name leaves the running game as it was.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/template_writer.h"
#include "workbench/command_table.h"
#include "workbench/readable_json.h"
#include "workbench/workbench.h"

namespace tipper {

namespace {

Reply NoObject(const std::string& path) { return Reply::Fail("no object \"" + path + "\""); }

Reply Load(Workbench& bench, Words words) {
  SceneManager& scenes = bench.engine().scenes();
  const std::string& name = words[0];
  if (!scenes.Exists(name)) return Reply::Fail("no scene \"" + name + "\" among the game's scenes");
  // Comes after the name check and before the load; past this point a failed load no longer leaves
  // the start alone.
  bench.TakeOverStart();
  if (!scenes.LoadNow(name))
    return Reply::Fail("scene \"" + name + "\" cannot be built; see the log");
  return Reply::Ok();
}

Reply Create(Workbench& bench, Words words) {
  Templates& templates = bench.engine().templates();
  const std::string& path = words[0];
  SceneObject* parent = nullptr;
  // The parent is looked up only when a second word names one, and the lookup is assigned inside
  // the condition. Without that word the parent stays null.
  if (words.size() == 2 && !(parent = bench.Find(words[1]))) return NoObject(words[1]);
  if (!templates.Exists(path)) return Reply::Fail("no template \"" + path + "\"");
  bench.TakeOverStart();
  SceneObject* object = templates.Instantiate(path, parent);
  if (!object) return Reply::Fail("template \"" + path + "\" cannot be built; see the log");
  Json reply = Json::Object();
  // The caller gets the path the object ended up with, ready for use in later commands such as
  // tree or save.
  reply.Set("path", object->Path());
  return Reply::Ok(reply);
}

// Calls itself for each child, so the reply nests as deep as the objects do. Components are listed
// by type name only, without their values.
Json DescribeTree(const SceneObject& object) {
  Json node = Json::Object();
  node.Set("name", object.name());
  node.Set("path", object.Path());
  node.Set("active", object.activeSelf());
  Json components = Json::Array();
  for (const Component* component : object.components())
    components.Append(component->type().name());
  node.Set("components", components);
  Json children = Json::Array();
  for (const SceneObject* child : object.children()) children.Append(DescribeTree(*child));
  node.Set("children", children);
  return node;
}

Reply Tree(Workbench& bench, Words words) {
  Json objects = Json::Array();
  if (words.empty()) {
    // Without a path, the roots of all scenes go into one list. With a path the list holds that
    // single object, so the reply has the same shape either way.
    for (Scene* scene : bench.engine().runtime().scenes()) {
      for (const SceneObject* root : scene->roots()) objects.Append(DescribeTree(*root));
    }
  } else {
    SceneObject* object = bench.Find(words[0]);
    if (!object) return NoObject(words[0]);
    objects.Append(DescribeTree(*object));
  }
  Json reply = Json::Object();
  reply.Set("objects", objects);
  return Reply::Ok(reply);
}

Reply FindType(Workbench& bench, Words words) {
  const TypeInfo* type = bench.engine().runtime().types().Find(words[0]);
  if (!type) return Reply::Fail("no component type \"" + words[0] + "\"");
  Json paths = Json::Array();
  const SceneObject* last = nullptr;
  for (Component* component : FindComponents(*type, true)) {
    // Compares with the object just before only, so it relies on the components of one object
    // coming in a row: A, A, B gives the paths of A and B.
    if (&component->object() == last) continue;  // an object with two of them is one place
    last = &component->object();
    paths.Append(last->Path());
  }
  Json reply = Json::Object();
  reply.Set("paths", paths);
  return Reply::Ok(reply);
}

Reply Save(Workbench& bench, Words words) {
  SceneObject* object = bench.Find(words[0]);
  if (!object) return NoObject(words[0]);
  std::filesystem::path file(words[1]);
  std::error_code error;
  // A bare file name has no parent folder to create. The error code is not looked at here, since a
  // missing folder makes the stream fail to open and the test after closing reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  // An existing file is emptied as it is opened, so its old content is gone even if the writing
  // then fails.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << ReadableJson(WriteTemplate(*object));
  // Closing flushes the buffer, so a full disk may show only now; the stream has to be tested
  // after this.
  out.close();
  if (!out) return Reply::Fail("cannot write " + file.string());
  return Reply::Ok();
}

Reply Check(Workbench& bench, Words) {
  std::vector<std::string> problems = bench.app().checks().Run(bench.engine());
  Json list = Json::Array();
  for (const std::string& problem : problems) list.Append(problem);
  Json reply = Json::Object();
  reply.Set("problems", list);
  if (problems.empty()) return Reply::Ok(reply);
  // Any problem makes the command fail, but the reply still carries the list. One gives "1 problem
  // in the assets", two give "2 problems in the assets".
  return Reply::Fail(
      std::to_string(problems.size()) +
          (problems.size() == 1 ? " problem in the assets" : " problems in the assets"),
      reply);
}

}  // namespace

// The word counts given here are what lets the handlers read words[0], and Save words[1], without
// testing; only optional words are tested for.
void AddSceneCommands(CommandTable& table) {
  table.Add("load", {"load SCENE", 1, 1, Load});
  table.Add("create", {"create TEMPLATE [PARENT]", 1, 2, Create});
  table.Add("tree", {"tree [PATH]", 0, 1, Tree});
  table.Add("find", {"find TYPE", 1, 1, FindType});
  table.Add("save", {"save PATH FILE", 2, 2, Save});
  table.Add("check", {"check", 0, 0, Check});
}

}  // namespace tipper
