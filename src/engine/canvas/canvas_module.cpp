/*
 * Connects the canvas code to the engine's frame. In the pointer phase it clears the immediate UI,
 * turns the input state into a PointerInput, feeds it to UiEvents and processes the events; in the
 * layout phase it refreshes the root canvases and submits their draw lists. RegisterCanvasTypes
 * stands apart from the frame and gives the component types their names.
 */
#include "engine/canvas/canvas_module.h"
#include "engine/scene/screen.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/immediate_ui.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/pointer_trigger.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"

namespace tipper {

namespace {
constexpr std::string_view kEraseKey = "Backspace";
constexpr std::string_view kSubmitKey = "Return";
}  // namespace

void RegisterCanvasTypes(TypeRegistry& types) {
  types.Register<RectTransform>("RectTransform");
  types.Register<Canvas>("Canvas");
  types.Register<CanvasScaler>("CanvasScaler");
  types.Register<CanvasGroup>("CanvasGroup");
  types.Register<Graphic>("Graphic");
  // The one type here whose registered name differs from its class name.
  types.Register<UiImage>("Image");
  types.Register<RawImage>("RawImage");
  types.Register<Text>("Text");
  types.Register<Mask>("Mask");
  types.Register<RectMask>("RectMask");
  types.Register<LayoutElement>("LayoutElement");
  types.Register<LayoutGroup>("LayoutGroup");
  types.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  types.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  types.Register<GridLayoutGroup>("GridLayoutGroup");
  types.Register<ContentSizeFitter>("ContentSizeFitter");
  types.Register<Selectable>("Selectable");
  types.Register<Button>("Button");
  types.Register<PointerTrigger>("PointerTrigger");
  types.Register<Toggle>("Toggle");
  types.Register<ToggleGroup>("ToggleGroup");
  types.Register<Slider>("Slider");
  types.Register<Scrollbar>("Scrollbar");
  types.Register<InputField>("InputField");
  types.Register<ScrollRect>("ScrollRect");
  types.Register<KeyPress>("KeyPress");
}

PointerInput PointerInputFrom(const Input& input) {
  PointerInput out;
  bool mouseDown = false;
  for (const Finger& finger : input.fingers()) {
    // A finger that has just ended is still passed on, marked as not down, so its release and last
    // position are seen.
    out.fingers.push_back({finger.id, finger.position, finger.phase != FingerPhase::kEnded});
    // Id 0 is the mouse. An entry that has just ended counts too, which keeps the hover entry
    // below from adding a second id 0 in the same frame.
    mouseDown = mouseDown || finger.id == 0;
  }
  // The mouse with no button held still hovers.
  if (!mouseDown) out.fingers.push_back({0, input.mousePosition(), false});
  // Only keys named by some KeyPress are asked about. A name listed by two of them is added twice
  // while held.
  for (KeyPress* key : KeyPress::All()) {
    for (const std::string& name : key->keys) {
      if (input.GetKey(name)) out.keysHeld.push_back(name);
    }
  }
  out.typed = input.text();
  out.erased = input.GetKeyDown(kEraseKey) ? 1 : 0;
  out.submitted = input.GetKeyDown(kSubmitKey);
  return out;
}

void RefreshCanvases() {
  for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
    // The result is ignored on purpose of the next line: an unchanged canvas keeps its old list,
    // which is submitted again each time.
    canvas->Refresh();
    SubmitUi(&canvas->drawList(), canvas->sortOrder());
  }
  SubmitUi(&ImmediateUi::list(), ImmediateUi::kSortOrder);
}

void InstallCanvas(Engine& engine) {
  engine.AddSystem(Phase::kPointer, [] {
    // Cleared at the start of the frame's UI work, so what is added between here and the layout
    // phase is what RefreshCanvases submits.
    ImmediateUi::Clear();
    UiEvents& events = UiEvents::Get();
    if (Input::Exists()) {
      Input& input = Input::Get();
      events.Feed(PointerInputFrom(input));
      // Text input is wanted only while something has focus. This reads the focus before Process,
      // so a change made there is picked up here on the next run.
      input.SetTextInputWanted(events.focus() != nullptr);
    }
    // Runs even without an Input, with nothing newly fed.
    events.Process();
  });
  engine.AddSystem(Phase::kLayout, [] { RefreshCanvases(); });
}

}  // namespace tipper
