#pragma once

namespace tipper {

class TypeRegistry;

/// Cameras, renderers, lights, render settings, particles and ground marks.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace tipper
