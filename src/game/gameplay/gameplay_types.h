#pragma once

namespace tipper {

class TypeRegistry;

/// Registers the component types of the gameplay: on-screen controls and
/// virtual axes, the follow camera and the view components, missions, level
/// objects, the map aids, the vehicles and the machines.
void RegisterGameplayTypes(TypeRegistry& types);

}  // namespace tipper
