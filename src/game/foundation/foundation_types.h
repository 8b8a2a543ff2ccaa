#pragma once

namespace tipper {

class TypeRegistry;

/// Registers the component types of the foundation: data access, the
/// notification bus and time control.
void RegisterFoundationTypes(TypeRegistry& types);

}  // namespace tipper
