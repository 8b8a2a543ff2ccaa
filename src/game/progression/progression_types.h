#pragma once

namespace tipper {

class TypeRegistry;

/// Registers the components of the garage, the economy and the progression screens.
void RegisterProgressionTypes(TypeRegistry& types);

}  // namespace tipper
