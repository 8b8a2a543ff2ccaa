#pragma once

namespace tipper {

class Engine;
class Input;
class TypeRegistry;
struct PointerInput;

/// Registers every canvas component type.
void RegisterCanvasTypes(TypeRegistry& types);
/// Puts the canvas into the frame: pointer events after input, layout (only
/// of canvases that changed) and the hand-over of draw lists to the renderer.
void InstallCanvas(Engine& engine);
/// The canvas's view of the input module's frame: fingers, the mouse hovering,
/// the keys that key presses ask about, typing.
PointerInput PointerInputFrom(const Input& input);

/// One frame's canvas work outside the engine's loop, for tools: lays out
/// what changed and hands the lists over.
void RefreshCanvases();

}  // namespace tipper
