#pragma once

namespace tipper {

class TypeRegistry;

/// The animation module's component types.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace tipper
