/*
 * Builds scene objects from Json nodes and keeps the results as prototypes to copy from. Prototype
 * reads and parses a file, BuildNode makes or copies the object for a node, and ApplyNode fills it
 * in and goes back to BuildNode for new children; a node that names another template leads back
 * into Prototype. Problems gather in a ReadContext while building goes on, and Report then moves
 * them to the log and to problems_. References are resolved after the whole tree is built.
 */
#include "engine/scene/templates.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/scene/assets.h"

namespace tipper {

Templates::Templates(const Assets& assets) : assets_(assets) {}
Templates::~Templates() = default;

bool Templates::Exists(std::string_view path) const { return assets_.Exists(FileOf(path)); }

void Templates::Report(ReadContext& context) {
  for (std::string& problem : context.TakeErrors()) {
    // Logged first, since the next line moves the text away.
    Log::Error("{}", problem);
    problems_.push_back(std::move(problem));
  }
}

void Templates::Reload() {
  Runtime& runtime = Runtime::Get();
  // Prototype scenes belong to the runtime; emptying them is enough.
  for (auto& [path, root] : prototypes_) {
    // The entry of a template that failed to load is null.
    if (root) runtime.DestroyNow(*root);
  }
  prototypes_.clear();
  for (auto& [file, scene] : prototypeScenes_) {
    // A copy of the list, so the loop does not walk the scene's own roots while they are being
    // destroyed.
    std::vector<SceneObject*> roots = scene->roots();
    for (SceneObject* r : roots) runtime.DestroyNow(*r);
  }
  prototypeScenes_.clear();
}

// Failures are cached as null too, so a missing or malformed file is reported once and not read
// again until Reload.
const SceneObject* Templates::Prototype(std::string_view path) {
  std::string key(path);
  auto it = prototypes_.find(key);
  if (it != prototypes_.end()) return it->second;

  std::string file = FileOf(path);
  ReadContext context(file);
  // A key gets into prototypes_ only after its build, so a template met again while still in
  // building_ contains itself. With A using B and B using A, the stack is [A, B] when A is asked
  // for the second time. Nothing is cached here: the outer build of A is still running and stores
  // its own result.
  if (std::find(building_.begin(), building_.end(), key) != building_.end()) {
    context.Error("the template contains itself");
    Report(context);
    return nullptr;
  }
  std::optional<std::string> text = assets_.ReadText(file);
  if (!text) {
    Log::Error("template \"{}\" not found", key);
    problems_.push_back("template \"" + key + "\" not found");
    prototypes_[key] = nullptr;
    return nullptr;
  }
  std::string error;
  std::optional<Json> document = Json::Parse(*text, &error);
  if (!document || !document->IsObject()) {
    context.Error(document ? "a template is one object" : "not JSON: " + error);
    Report(context);
    prototypes_[key] = nullptr;
    return nullptr;
  }

  building_.push_back(key);
  Runtime& runtime = Runtime::Get();
  Scene& scene = runtime.CreatePrototypeScene(key);
  SceneObject& root = BuildNode(*document, nullptr, &scene, context);
  // Comes after the last node is built, so a reference may lead to an object that stands later in
  // the file than the one holding it.
  context.ResolveReferences();
  building_.pop_back();
  Report(context);
  prototypes_[key] = &root;
  return &root;
}

SceneObject* Templates::Instantiate(std::string_view path, SceneObject* parent) {
  const SceneObject* prototype = Prototype(path);
  if (!prototype) return nullptr;
  return &tipper::Instantiate(*prototype, parent);
}

// Cached by file name: a second call with the same name returns the first scene and does not look
// at the document, until Reload clears the cache.
Scene* Templates::BuildScene(std::string_view file, const Json& document) {
  std::string key(file);
  auto it = prototypeScenes_.find(key);
  if (it != prototypeScenes_.end()) return it->second;
  Runtime& runtime = Runtime::Get();
  Scene& scene = runtime.CreatePrototypeScene(key);
  ReadContext context(key);
  Json objects = document["objects"];
  for (size_t i = 0; i < objects.size(); ++i) BuildNode(objects[i], nullptr, &scene, context);
  context.ResolveReferences();
  Report(context);
  prototypeScenes_[key] = &scene;
  return &scene;
}

SceneObject& Templates::BuildNode(const Json& node, SceneObject* parent, Scene* scene,
                                  ReadContext& context) {
  Runtime& runtime = Runtime::Get();
  // Paired with EndConstruction below. The pairs nest, because ApplyNode builds the children
  // before this node's construction ends.
  runtime.BeginConstruction();
  SceneObject* object = nullptr;
  bool instance = false;
  if (node.Has("template")) {
    std::string path = node["template"].AsString();
    SceneObject* previous = context.object();
    // A missing one is this node's problem, reported here with file and object.
    bool exists = Exists(path);
    const SceneObject* prototype = exists ? Prototype(path) : nullptr;
    context.SetObject(previous);
    if (prototype) {
      // A copy already has children, and the instance flag tells ApplyNode to merge the node's
      // children into them by name.
      object = &CopyTree(*prototype, parent, scene);
      instance = true;
    } else {
      context.Error(std::string(exists ? "uses the broken template" : "uses the missing template") +
                    " \"" + path + "\"");
    }
  }
  // Also reached when the template could not be used: the node becomes a plain object, so its
  // other keys still apply and the caller always gets an object back.
  if (!object) object = &SceneObject::Create(node["name"].AsString("Object"), parent, scene);
  ApplyNode(*object, node, context, instance);
  runtime.EndConstruction();
  return *object;
}

namespace {

/// "Type" or "Type#2": the type and which of that type on the object (from 1).
std::pair<std::string, int> SplitComponentKey(std::string_view key) {
  // "Light" gives {"Light", 1} and "Light#2" gives {"Light", 2}. A suffix that is not a number
  // reads as 0 and is raised to 1.
  size_t hash = key.find('#');
  if (hash == std::string_view::npos) return {std::string(key), 1};
  int n = std::atoi(std::string(key.substr(hash + 1)).c_str());
  return {std::string(key.substr(0, hash)), std::max(n, 1)};
}

// Matches the exact type, not subtypes. The count n goes down only on a match, so n = 2 returns
// the second one; null when there are fewer.
Component* NthOfType(SceneObject& object, const TypeInfo& type, int n) {
  for (Component* c : object.components()) {
    if (&c->type() == &type && --n == 0) return c;
  }
  return nullptr;
}

void ReadFields(Component& component, const Json& fields, ReadContext& context) {
  const TypeInfo& type = component.type();
  if (!fields.IsObject()) {
    context.SetField(type.name());
    context.Error("fields are an object");
    return;
  }
  fields.ForEachMember([&](std::string_view key, const Json& value) {
    const FieldInfo* field = type.FindField(key);
    context.SetField(type.name() + "." + std::string(key));
    // A real field called "enabled" has been found by now and takes precedence over the switch.
    if (!field && key == Templates::kEnabledKey) {
      component.SetEnabled(value.AsBool(true));
      return;
    }
    if (!field) {
      context.Error("unknown field");
      return;
    }
    field->Read(&component, value, context);
  });
  context.SetField("");
}

}  // namespace

// The order matters: the node's own keys, then components, then children, and "set" last, so that
// an override can reach a component or child which the earlier steps have just made.
void Templates::ApplyNode(SceneObject& object, const Json& node, ReadContext& context,
                          bool instance) {
  Runtime& runtime = Runtime::Get();
  context.SetObject(&object);
  context.SetField("");
  node.ForEachMember([&](std::string_view key, const Json& value) {
    if (key == "name") {
      object.SetName(value.AsString(object.name()));
    } else if (key == "tag") {
      object.SetTag(value.AsString());
    } else if (key == "layer") {
      object.SetLayer(static_cast<int>(value.AsInt()));
    } else if (key == "active") {
      object.SetActive(value.AsBool(true));
    } else if (key == "position" || key == "rotation" || key == "scale") {
      const char* field = key == "position"   ? "localPosition"
                          : key == "rotation" ? "localEulerAngles"
                                              : "localScale";
      context.SetField(std::string("Transform.") + field);
      // The result of FindField is used directly, so the three names above have to stay fields of
      // the transform's type.
      object.transform().type().FindField(field)->Read(&object.transform(), value, context);
      context.SetField("");
    } else if (key == "template" || key == "children" || key == "components" || key == "set" ||
               key == "comment") {
      // handled below, or for people only
    } else {
      context.Error("unknown key \"" + std::string(key) + "\"");
    }
  });

  Json components = node["components"];
  if (!components.IsNull() && !components.IsObject()) context.Error("components are an object");
  components.ForEachMember([&](std::string_view key, const Json& fields) {
    auto [typeName, n] = SplitComponentKey(key);
    const TypeInfo* type = runtime.types().Find(typeName);
    if (!type) {
      context.SetObject(&object);
      context.Error("unknown component type \"" + typeName + "\"");
      return;
    }
    Component* component = NthOfType(object, *type, n);
    // On a copy with one Light, "Light" changes that one and "Light#2" adds another. One key adds
    // at most one component, whatever its number.
    if (!component) component = &object.AddComponent(*type);
    context.SetObject(&object);
    ReadFields(*component, fields, context);
  });

  Json children = node["children"];
  if (!children.IsNull() && !children.IsArray()) context.Error("children are a list");
  for (size_t i = 0; i < children.size(); ++i) {
    Json child = children[i];
    if (!child.IsObject()) {
      context.SetObject(&object);
      context.Error("a child is an object");
      continue;
    }
    SceneObject* existing = nullptr;
    // Only a copy merges, and only for a child that has a name and no template of its own. Among
    // equal names the first child is taken; without a match the child is built as a new one.
    if (instance && child.Has("name") && !child.Has("template")) {
      std::string name = child["name"].AsString();
      for (SceneObject* c : object.children()) {
        if (c->name() == name) {
          existing = c;
          break;
        }
      }
    }
    if (existing) {
      // Passed on as an instance, so the grandchildren merge by name as well.
      ApplyNode(*existing, child, context, true);
    } else {
      BuildNode(child, &object, nullptr, context);
    }
  }

  // Overrides deep inside a template: {"Path/To/Child/Type.field": value}.
  Json set = node["set"];
  set.ForEachMember([&](std::string_view key, const Json& value) {
    context.SetObject(&object);
    context.SetField(std::string(key));
    // "Label/Text.text" splits at the last slash into the path "Label" and the member "Text.text",
    // then at the member's first dot into type and field. Without a slash the path is empty and
    // the target is this object.
    size_t slash = key.rfind('/');
    std::string_view path = slash == std::string_view::npos ? "" : key.substr(0, slash);
    std::string_view member = slash == std::string_view::npos ? key : key.substr(slash + 1);
    size_t dot = member.find('.');
    if (dot == std::string_view::npos) {
      context.Error("a \"set\" key ends in Type.field");
      return;
    }
    SceneObject* target = path.empty() ? &object : object.FindChild(path);
    if (!target) {
      context.Error("no such object");
      return;
    }
    auto [typeName, n] = SplitComponentKey(member.substr(0, dot));
    const TypeInfo* type = runtime.types().Find(typeName);
    Component* component = type ? NthOfType(*target, *type, n) : nullptr;
    // NthOfType wants the exact type, so "Transform.localScale" finds nothing on an object whose
    // transform is a subtype; the object's own transform is taken instead.
    if (!component && type && type->IsA(*runtime.types().Find("Transform"))) {
      component = &target->transform();
    }
    if (!component) {
      context.Error("no such component");
      return;
    }
    const FieldInfo* field = type->FindField(member.substr(dot + 1));
    if (!field) {
      context.Error("unknown field");
      return;
    }
    // A reference in the value is relative to the object that holds the field, which is the target
    // and not the object whose node has the "set".
    context.SetObject(target);
    field->Read(component, value, context);
  });
  // The overrides may have left the context on another object or field.
  context.SetObject(&object);
  context.SetField("");
}

}  // namespace tipper
