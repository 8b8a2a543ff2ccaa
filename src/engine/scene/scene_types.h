#pragma once

namespace tipper {

class TypeRegistry;

/// Registers the component types of the scene module (the transform registers
/// itself with the runtime).
void RegisterSceneTypes(TypeRegistry& types);

}  // namespace tipper
