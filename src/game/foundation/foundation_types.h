#pragma once

namespace tipper {

class TypeRegistry;

/// Registers the component types of the foundation: data access, the
/// notification bus, time control and the app flow. The settings panel is a
/// panel of the stack, so the UI's types are registered first.
void RegisterFoundationTypes(TypeRegistry& types);

}  // namespace tipper
