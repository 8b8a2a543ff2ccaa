/*
 * Loads, saves, copies and runs the calls that data attaches to events. Read turns each entry into
 * a WiredCall and leaves its target to be resolved later, once the reference can be looked up.
 * Invoke then settles the object, the arguments and the component in that order, and either sends
 * a message, sets a field or runs an operation. Types and members are looked up by name again on
 * each call, so a WiredCall holds no pointer to a component.
 */
#include "engine/core/event.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace tipper {

namespace {

/// "Type.member" or "member".
void SplitMember(const std::string& text, std::string& component, std::string& member) {
  // Splits at the last dot: "A.B.c" gives "A.B" and "c". A trailing dot leaves the member empty,
  // which Read refuses.
  size_t dot = text.rfind('.');
  if (dot == std::string::npos) {
    component.clear();
    member = text;
  } else {
    component = text.substr(0, dot);
    member = text.substr(dot + 1);
  }
}

}  // namespace

void WiredCall::Invoke(std::span<const Arg> eventArgs) const {
  Runtime& runtime = Runtime::Get();
  SceneObject* object = target.get();
  Component* found = nullptr;
  // The search runs only when there is no live target, and anew on each call, so it follows
  // whatever is loaded now. The first component found decides the object.
  if (!object && !find.empty()) {
    const TypeInfo* type = runtime.types().Find(find);
    if (type) {
      std::vector<Component*> all = FindComponents(*type);
      if (!all.empty()) {
        found = all.front();
        object = &found->object();
      }
    }
  }
  if (!object) {
    Log::Warning("wired {}: its target is gone", Describe());
    return;
  }

  // Must outlive callArgs, which is only a view of it. Arguments given in data replace the event's
  // own entirely; the two are never merged.
  std::vector<Arg> constants;
  for (const Json& a : args) constants.emplace_back(a);
  std::span<const Arg> callArgs = args.empty() ? eventArgs : std::span<const Arg>(constants);

  if (component.empty() && !isSet) {
    object->SendMessage(member, callArgs);
    return;
  }
  const TypeInfo* type = runtime.types().Find(component);
  Component* c = type ? object->GetComponent(*type) : nullptr;
  if (!c) {
    Log::Error("wired {}: {} has no {}", Describe(), object->Path(), component);
    return;
  }
  if (isSet) {
    const FieldInfo* field = c->type().FindField(member);
    // Read has already reported an unknown member when the data was loaded but kept the call, so
    // here it is passed over silently.
    if (!field) return;
    ReadContext context;
    context.SetObject(object);
    field->Read(c, value, context);
    // References inside the value are resolved only after the field is read, and before the errors
    // are logged so that theirs are included.
    context.ResolveReferences();
    for (const std::string& e : context.errors()) Log::Error("wired {}: {}", Describe(), e);
    return;
  }
  const OperationInfo* op = c->type().FindOperation(member);
  if (!op) return;
  runtime.Guard(c, op->name.c_str(), [&] { op->invoke(*c, callArgs); });
}

std::string WiredCall::Describe() const {
  std::string what = component.empty() ? member : component + "." + member;
  return isSet ? "set " + what : what;
}

namespace detail {

void WiredCallsKind::Read(const Json& in, std::vector<WiredCall>& calls, ReadContext& context) {
  // Null or a value that isn't a list leaves the existing calls as they are; a list, even an empty
  // one, replaces them all.
  if (in.IsNull()) return;
  if (!in.IsArray()) {
    context.Error("expected a list of wired calls");
    return;
  }
  Runtime& runtime = Runtime::Get();
  calls.clear();
  calls.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    Json entry = in[i];
    if (!entry.IsObject()) {
      context.Error("a wired call is an object");
      continue;
    }
    calls.emplace_back();
    WiredCall& call = calls.back();
    call.find = entry["find"].AsString();
    std::string what;
    // "set" wins when an entry has both "set" and "call".
    if (entry.Has("set")) {
      call.isSet = true;
      what = entry["set"].AsString();
      call.value = entry["value"].Clone();
    } else {
      what = entry["call"].AsString();
    }
    SplitMember(what, call.component, call.member);
    if (call.member.empty()) {
      context.Error("a wired call needs \"call\" or \"set\"");
      calls.pop_back();
      continue;
    }
    if (call.isSet && call.component.empty()) {
      context.Error("\"set\" names a field as Type.field");
      calls.pop_back();
      continue;
    }
    // An unknown type or member is only reported; the call stays in the list, unlike the malformed
    // entries dropped above.
    if (!call.component.empty()) {
      const TypeInfo* type = runtime.types().Find(call.component);
      if (!type) {
        context.Error("unknown type \"" + call.component + "\"");
      } else if (call.isSet ? !type->FindField(call.member) : !type->FindOperation(call.member)) {
        context.Error("\"" + call.component + "\" has no " + (call.isSet ? "field" : "operation") +
                      " \"" + call.member + "\"");
      }
    }
    if (!call.find.empty() && !runtime.types().Find(call.find)) {
      context.Error("unknown type \"" + call.find + "\" to find");
    }
    Json callArgs = entry["args"];
    for (size_t a = 0; a < callArgs.size(); ++a) call.args.push_back(callArgs[a].Clone());
    if (call.find.empty()) {
      std::string path = entry.Has("target") ? entry["target"].AsString() : ".";
      // The index counts the calls kept, not the entries read: if the first entry is refused, the
      // second gets 0. The callback holds `calls` by reference, so the list must stay alive and in
      // the same order until references are resolved.
      size_t index = calls.size() - 1;
      // The vector does not grow again after this loop, so the element stays put.
      context.DeferReference(path, [&calls, index](SceneObject& target) {
        calls[index].target = Ref<SceneObject>(&target);
        return true;
      });
    }
  }
}

Json WiredCallsKind::Write(const std::vector<WiredCall>& calls, WriteContext& context) {
  Json out = Json::Array();
  for (const WiredCall& call : calls) {
    Json entry = Json::Object();
    if (!call.find.empty()) {
      entry.Set("find", call.find);
    } else if (call.target) {
      std::string path = RelativePath(context.base, call.target.get());
      // "." is left out because Read assumes it when no target is given.
      if (path != ".") entry.Set("target", path);
    }
    std::string what = call.component.empty() ? call.member : call.component + "." + call.member;
    if (call.isSet) {
      entry.Set("set", what);
      entry.Set("value", call.value);
    } else {
      entry.Set("call", what);
    }
    if (!call.args.empty()) {
      Json a = Json::Array();
      for (const Json& arg : call.args) a.Append(arg);
      entry.Set("args", a);
    }
    out.Append(entry);
  }
  return out;
}

void WiredCallsKind::Copy(const std::vector<WiredCall>& from, std::vector<WiredCall>& to,
                          CopyContext& context) {
  to = from;
  // The assignment leaves each target on the object the source refers to; Remap exchanges it for
  // the one the copy should use.
  for (WiredCall& call : to) call.target = Ref<SceneObject>(context.Remap(call.target.get()));
}

}  // namespace detail
}  // namespace tipper
