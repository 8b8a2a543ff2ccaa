/*
 * Lists the registered component types and reads, changes, adds and runs components of the live
 * scene by name. get, set and call begin with FindComponentAt, which turns PATH and TYPE into a
 * component or an error text, then look up the field or operation on the component's actual type,
 * so a component found by its base type still offers its own members. The handlers index their
 * words directly, so the smallest word counts registered in AddComponentCommands must cover those
 * indexes.
 */
#include <charconv>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "workbench/command_table.h"
#include "workbench/workbench.h"

namespace tipper {

namespace {

/// The component that PATH and TYPE name ("Type#2" for the second of a type,
/// base types included), or the reason there is none.
struct Found {
  SceneObject* object = nullptr;
  // Null exactly when error is set. object may be set even then, so callers test this member.
  Component* component = nullptr;
  std::string error;
};

Found FindComponentAt(Workbench& bench, const std::string& path, const std::string& key) {
  Found found;
  found.object = bench.Find(path);
  if (!found.object) {
    found.error = "no object \"" + path + "\"";
    return found;
  }
  std::string_view name = key;
  int nth = 1;
  if (size_t hash = name.find('#'); hash != std::string_view::npos) {
    std::string_view count = name.substr(hash + 1);
    auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), nth);
    // The whole count must be a number from 1 up: "Light#", "Light#2x" and "Light#0" are all
    // refused.
    if (error != std::errc() || end != count.data() + count.size() || nth < 1) {
      found.error = "\"" + key + "\" is a type, or a type and which of them, as Light#2";
      return found;
    }
    name = name.substr(0, hash);
  }
  const TypeInfo* type = bench.engine().runtime().types().Find(name);
  if (!type) {
    found.error = "no component type \"" + std::string(name) + "\"";
    return found;
  }
  for (Component* c : found.object->components()) {
    // The count goes down only for components that match, as && skips it for the others. With
    // Light#2 the first match takes nth from 2 to 1 and the second to 0, which is the one
    // returned.
    if (c->type().IsA(*type) && --nth == 0) {
      found.component = c;
      return found;
    }
  }
  found.error = "\"" + path + "\" has no " + key;
  return found;
}

Reply Types(Workbench& bench, Words) {
  Json types = Json::Object();
  for (const TypeInfo* type : bench.engine().runtime().types().All()) {
    Json fields = Json::Object();
    for (const FieldInfo* field : type->AllFields()) {
      if (!field->flags.hidden) fields.Set(field->name, field->kind->name());
    }
    Json operations = Json::Object();
    for (const OperationInfo* operation : type->AllOperations()) {
      Json parameters = Json::Array();
      for (const std::string& kind : operation->parameterKinds) parameters.Append(kind);
      operations.Set(operation->name, parameters);
    }
    Json entry = Json::Object();
    // A type without a base has no "base" key at all.
    if (type->base()) entry.Set("base", type->base()->name());
    entry.Set("fields", fields);
    entry.Set("operations", operations);
    types.Set(type->name(), entry);
  }
  Json reply = Json::Object();
  reply.Set("types", types);
  return Reply::Ok(reply);
}

/// The field's value as `get` shows it; references relative to the object.
Json ValueOf(const Found& found, const FieldInfo& field) {
  WriteContext context{found.object};
  return field.Write(found.component, context);
}

Reply Get(Workbench& bench, Words words) {
  Found found = FindComponentAt(bench, words[0], words[1]);
  if (!found.component) return Reply::Fail(found.error);
  const FieldInfo* field = found.component->type().FindField(words[2]);
  if (!field)
    return Reply::Fail(found.component->type().name() + " has no field \"" + words[2] + "\"");
  Json reply = Json::Object();
  reply.Set("value", ValueOf(found, *field));
  return Reply::Ok(reply);
}

Reply Set(Workbench& bench, Words words) {
  Found found = FindComponentAt(bench, words[0], words[1]);
  if (!found.component) return Reply::Fail(found.error);
  const TypeInfo& type = found.component->type();
  const FieldInfo* field = type.FindField(words[2]);
  if (!field) return Reply::Fail(type.name() + " has no field \"" + words[2] + "\"");
  ReadContext context;
  // The object and field set here name the place in error texts, as in "Rig: Probe.link: reference
  // ... leads nowhere", so they must be set before the read.
  context.SetObject(found.object);
  context.SetField(type.name() + "." + field->name);
  field->Read(found.component, WordValue(words[3]), context);
  // A reference that leads nowhere is reported by this step, so it has to come before the errors
  // are looked at.
  context.ResolveReferences();
  if (!context.errors().empty()) {
    std::string error;
    for (const std::string& e : context.errors()) error += (error.empty() ? "" : "; ") + e;
    return Reply::Fail(error);
  }
  Json reply = Json::Object();
  // Read back from the component instead of repeating the word given, so the caller sees what was
  // really stored.
  reply.Set("value", ValueOf(found, *field));
  return Reply::Ok(reply);
}

Reply Add(Workbench& bench, Words words) {
  SceneObject* object = bench.Find(words[0]);
  if (!object) return Reply::Fail("no object \"" + words[0] + "\"");
  Runtime& runtime = bench.engine().runtime();
  const TypeInfo* type = runtime.types().Find(words[1]);
  if (!type) return Reply::Fail("no component type \"" + words[1] + "\"");
  Component& component = object->AddComponent(*type);
  // Guard keeps an exception from the hook away from this code, so failure shows only as a higher
  // count, which must be noted before the call. The component is on the object by then and stays
  // there even if its hook fails.
  int caught = runtime.caughtCount();
  runtime.Guard(&component, "OnReset", [&] { component.OnReset(); });
  if (runtime.caughtCount() != caught)
    return Reply::Fail(type->name() + ".OnReset failed; see the log");
  return Reply::Ok();
}

Reply Call(Workbench& bench, Words words) {
  Found found = FindComponentAt(bench, words[0], words[1]);
  if (!found.component) return Reply::Fail(found.error);
  const TypeInfo& type = found.component->type();
  const OperationInfo* operation = type.FindOperation(words[2]);
  std::string name = type.name() + "." + words[2];
  if (!operation) return Reply::Fail(type.name() + " has no operation \"" + words[2] + "\"");
  // The first three words are PATH, TYPE and OPERATION. The minimum of 3 keeps this in range, and
  // exactly three words leave no arguments.
  Words given = words.subspan(3);
  if (given.size() > operation->arity) {
    return Reply::Fail(name + " takes " + std::to_string(operation->arity) +
                       (operation->arity == 1 ? " argument" : " arguments"));
  }
  std::vector<Arg> args;
  // Each word becomes a JSON value where it can, so 2 is passed as a number and Bob as a text.
  for (const std::string& word : given) args.emplace_back(WordValue(word));
  Json value;
  try {
    // Called directly and not through Guard, so that the exception's own text can go into the
    // reply, as in "Probe.Explode threw: boom".
    value = operation->invoke(*found.component, args);
  } catch (const std::exception& e) {
    return Reply::Fail(name + " threw: " + e.what());
  }
  Json reply = Json::Object();
  reply.Set("value", value);
  return Reply::Ok(reply);
}

}  // namespace

void AddComponentCommands(CommandTable& table) {
  table.Add("types", {"types", 0, 0, Types});
  table.Add("get", {"get PATH TYPE FIELD", 3, 3, Get});
  table.Add("set", {"set PATH TYPE FIELD JSON", 4, 4, Set});
  table.Add("add", {"add PATH TYPE", 2, 2, Add});
  // No upper limit here because it depends on the operation; Call compares the words with its
  // arity.
  table.Add("call", {"call PATH TYPE OPERATION [JSON...]", 3, kAnyNumber, Call});
}

}  // namespace tipper
