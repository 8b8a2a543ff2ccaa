/*
 * Canvas tests share this fixture, which builds a small runtime with one root canvas and drives it
 * frame by frame without a window. Tests add elements under the canvas, pass finger or key input
 * to Frame, and then look at the controls' state.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_module.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/scene/screen.h"

namespace tipper {

/// A runtime with the canvas types, a 1280x720 screen and one root canvas.
class CanvasTest : public testing::Test {
 protected:
  // The scene is made active before the root object is created, so that there is a scene for it to
  // go into.
  CanvasTest() {
    RegisterCanvasTypes(runtime.types());
    runtime.CreateScene("test", 0);
    runtime.SetActiveScene(runtime.scenes().front());
    Screen::SetSize({1280, 720});
    root = &SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    canvas = &root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
  }

  /// A child element under `parent` (the canvas when null), centred, of `size`.
  RectTransform& Element(const char* name, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent ? parent : root);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    return rt;
  }
  UiImage& Panel(const char* name, Vec2 size, SceneObject* parent = nullptr) {
    return Element(name, size, parent).object().AddComponent<UiImage>();
  }

  /// One frame: fingers and keys, starts, hooks, then layout.
  void Frame(PointerInput input = {}, double seconds = 1.0 / 60) {
    // Input is processed before the hooks and the canvas refresh, so handlers run ahead of this
    // frame's layout. Destruction comes last, after everything that may still use the objects.
    runtime.clock().BeginFrame(seconds);
    UiEvents::Get().Feed(std::move(input));
    UiEvents::Get().Process();
    runtime.RunStarts();
    runtime.RunFrameHooks();
    runtime.RunLateHooks();
    for (Canvas* c : Canvas::RootsInDrawOrder()) c->Refresh();
    runtime.RunDestruction();
  }
  // A lift is an entry with `down` false, not a missing finger.
  static PointerInput Finger(int id, Vec2 at, bool down = true) {
    PointerInput input;
    input.fingers.push_back({id, at, down});
    return input;
  }
  // Press and lift need a frame each; the third has no finger at all.
  void Tap(Vec2 at) {
    Frame(Finger(0, at, true));
    Frame(Finger(0, at, false));
    Frame();
  }

  Runtime runtime;
  // Plain pointers to objects that live in the runtime's scene.
  SceneObject* root = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace tipper
