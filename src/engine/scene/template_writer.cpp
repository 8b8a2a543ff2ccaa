/*
 * Turns a scene object and its descendants into a Json template node, writing just what differs
 * from a fresh object. WriteTemplate puts down the object's own properties and pose, hands the
 * components to WriteComponents, then calls itself for the children. The keys and the omissions
 * have to match what Templates::ApplyNode reads and takes for granted, so a change on one side
 * needs the same change on the other.
 */
#include "engine/scene/template_writer.h"

#include <string>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/scene/templates.h"

namespace tipper {

namespace {

/// The transform's local pose is written as the node's own position, rotation and scale.
bool IsPoseField(const std::string& name) {
  return name == "localPosition" || name == "localEulerAngles" || name == "localScale";
}

Json WriteVector(Vec3 value) {
  WriteContext context;
  return KindOf<Vec3>().Write(&value, context);
}

Json WriteComponents(const SceneObject& object) {
  Json components = Json::Object();
  std::unordered_map<const TypeInfo*, int> countOfType;
  // References are written from the object that holds them; writing only reads it.
  WriteContext context{const_cast<SceneObject*>(&object)};
  for (const Component* component : object.components()) {
    const TypeInfo& type = component->type();
    // Counted before anything is skipped, so the number agrees with NthOfType, which counts
    // components of exactly this type on the object: two Lights give "Light" and "Light#2".
    int nth = ++countOfType[&type];
    bool isTransform = component == &object.transform();
    const Component& defaults = type.Defaults();
    Json fields = Json::Object();
    for (const FieldInfo* field : type.AllFields()) {
      if (field->flags.hidden || (isTransform && IsPoseField(field->name))) continue;
      if (field->Equal(component, &defaults)) continue;
      fields.Set(field->name, field->Write(component, context));
    }
    if (!component->enabled()) fields.Set(Templates::kEnabledKey, false);
    // Every object has a plain transform; a subtype of it must be named to be made.
    if (isTransform && &type == &detail::TypeOf<Transform>() && fields.size() == 0) continue;
    // A component other than the plain transform is written even when no field is left, as an
    // empty object, because the key alone makes ApplyNode add it.
    components.Set(nth == 1 ? type.name() : type.name() + "#" + std::to_string(nth), fields);
  }
  return components;
}

}  // namespace

Json WriteTemplate(const SceneObject& object) {
  Json node = Json::Object();
  node.Set("name", object.name());
  if (object.tag() != SceneObject::kUntagged) node.Set("tag", object.tag());
  if (object.layer() != 0) node.Set("layer", object.layer());
  if (!object.activeSelf()) node.Set("active", false);

  const Transform& transform = object.transform();
  if (transform.localPosition() != Vec3(0)) {
    node.Set("position", WriteVector(transform.localPosition()));
  }
  Vec3 rotation = Maths::ToStoredEuler(transform.localRotation());
  if (rotation != Vec3(0)) node.Set("rotation", WriteVector(rotation));
  if (transform.localScale() != Vec3(1)) node.Set("scale", WriteVector(transform.localScale()));

  Json components = WriteComponents(object);
  if (components.size() > 0) node.Set("components", components);
  if (object.childCount() > 0) {
    Json children = Json::Array();
    for (const SceneObject* child : object.children()) children.Append(WriteTemplate(*child));
    node.Set("children", children);
  }
  return node;
}

}  // namespace tipper
