#pragma once

#include "engine/core/json.h"

namespace tipper {

class SceneObject;

/// An object and everything below it as a template node that Templates reads
/// back to the same thing: name, tag, layer, active, position, rotation and
/// scale where they differ from a fresh object's; each component with only the
/// fields that differ from its type's defaults ("Type#2" for the second of a
/// type, "enabled": false when switched off); then the children. References
/// are written as paths relative to the object that holds the field.
Json WriteTemplate(const SceneObject& object);

}  // namespace tipper
