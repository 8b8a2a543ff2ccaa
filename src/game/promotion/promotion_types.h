#pragma once

namespace tipper {

class TypeRegistry;

/// Registers the promotion client's component types.
void RegisterPromotionTypes(TypeRegistry& types);

}  // namespace tipper
