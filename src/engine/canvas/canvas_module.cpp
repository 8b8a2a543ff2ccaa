#include "engine/canvas/canvas_module.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/immediate_ui.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/scene/engine.h"

namespace tipper {

void RegisterCanvasTypes(TypeRegistry& types) {
  types.Register<RectTransform>("RectTransform");
  types.Register<Canvas>("Canvas");
  types.Register<CanvasScaler>("CanvasScaler");
  types.Register<CanvasGroup>("CanvasGroup");
  types.Register<Graphic>("Graphic");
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
  types.Register<Toggle>("Toggle");
  types.Register<ToggleGroup>("ToggleGroup");
  types.Register<Slider>("Slider");
  types.Register<Scrollbar>("Scrollbar");
  types.Register<InputField>("InputField");
  types.Register<ScrollRect>("ScrollRect");
  types.Register<KeyPress>("KeyPress");
}

void RefreshCanvases() {
  for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
    canvas->Refresh();
    SubmitUi(&canvas->drawList(), canvas->sortOrder());
  }
  SubmitUi(&ImmediateUi::list(), ImmediateUi::kSortOrder);
}

void InstallCanvas(Engine& engine) {
  engine.AddSystem(Phase::kPointer, [] {
    ImmediateUi::Clear();
    UiEvents::Get().Process();
  });
  engine.AddSystem(Phase::kLayout, [] { RefreshCanvases(); });
}

}  // namespace tipper
