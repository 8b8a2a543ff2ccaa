#pragma once

namespace tipper {

class TypeRegistry;

/// Registers the screenshot folder's component types.
void RegisterScreenshotTypes(TypeRegistry& types);

}  // namespace tipper
