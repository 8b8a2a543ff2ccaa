#include "game/devtools/devtools_types.h"

#include "engine/core/type.h"
#include "game/devtools/frame_rate_displays.h"
#include "game/devtools/log_application_path.h"
#include "game/devtools/message_box_demo.h"
#include "game/devtools/placement_aids.h"
#include "game/devtools/scene_object_selector.h"
#include "game/devtools/selector_condition.h"
#include "game/devtools/ui_kit_demo.h"

namespace tipper {

void RegisterDevtoolsTypes(TypeRegistry& types) {
  types.Register<UiKitDemo>("UiKitDemo");
  types.Register<SceneObjectSelector>("SceneObjectSelector");
  types.Register<SelectorCondition>("SelectorCondition");
  types.Register<SelectorComponentCondition>("SelectorComponentCondition");
  types.Register<SelectorEditorFlagCondition>("SelectorEditorFlagCondition");
  types.Register<SelectorNameCondition>("SelectorNameCondition");
  types.Register<SelectorTagAndLayerCondition>("SelectorTagAndLayerCondition");
  types.Register<SelectorImageCondition>("SelectorImageCondition");
  types.Register<SelectorTransformCondition>("SelectorTransformCondition");
  types.Register<ShowFPS>("ShowFPS");
  types.Register<ShowTestInfo>("ShowTestInfo");
  types.Register<GridSetPosition>("GridSetPosition");
  types.Register<SnapTransformValue>("SnapTransformValue");
  types.Register<AnchorLocalPosition>("AnchorLocalPosition");
  types.Register<GetColorData>("GetColorData");
  types.Register<SceneObjectTemplateList>("SceneObjectTemplateList");
  types.Register<SceneObjectTemplateReplace>("SceneObjectTemplateReplace");
  types.Register<MessageBoxDemo>("MessageBoxDemo");
  types.Register<LogApplicationPath>("LogApplicationPath");
}

}  // namespace tipper
