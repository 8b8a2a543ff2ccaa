#pragma once

namespace tipper {

class TypeRegistry;

/// Registers the makers' tools: the scene query, frame-rate displays,
/// placement aids and the components of the test scenes.
void RegisterDevtoolsTypes(TypeRegistry& types);

}  // namespace tipper
