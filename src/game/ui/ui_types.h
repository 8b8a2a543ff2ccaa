#pragma once

namespace tipper {

class TypeRegistry;

/// Registers the component types of the UI framework: the panel stack and its
/// buttons, the dialogs, the UI tweens, the looping animations, the small
/// controls, the long lists and the widgets.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace tipper
