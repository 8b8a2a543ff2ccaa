/*
 * Binds the component classes of the devtools folder to string names in the registry it is given.
 * One function does all of it through a run of Register calls and keeps no state of its own. Each
 * name is spelt exactly as its class, and the includes supply the class definitions.
 */
#include "game/devtools/devtools_types.h"

#include "engine/core/type.h"
#include "game/devtools/ads_test_demos.h"
#include "game/devtools/frame_rate_displays.h"
#include "game/devtools/inspection_aids.h"
#include "game/devtools/log_application_path.h"
#include "game/devtools/medai_player_test_demo.h"
#include "game/devtools/message_box_demo.h"
#include "game/devtools/placement_aids.h"
#include "game/devtools/scene_object_selector.h"
#include "game/devtools/sdk_demo_scene.h"
#include "game/devtools/selector_condition.h"
#include "game/devtools/selector_render_conditions.h"
#include "game/devtools/test_scripts.h"
#include "game/devtools/ui_kit_demo.h"

namespace tipper {

// A new component in this folder needs its header above and a line here. The compiler does not
// compare the string with the template argument, so a mistyped name still builds and registers the
// class under that wrong name.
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
  types.Register<SelectorMeshFilterCondition>("SelectorMeshFilterCondition");
  types.Register<SelectorRendererCondition>("SelectorRendererCondition");
  types.Register<SelectorTextCondition>("SelectorTextCondition");
  types.Register<ShowFPS>("ShowFPS");
  types.Register<ShowTestInfo>("ShowTestInfo");
  types.Register<GridSetPosition>("GridSetPosition");
  types.Register<SnapTransformValue>("SnapTransformValue");
  types.Register<AnchorLocalPosition>("AnchorLocalPosition");
  types.Register<GetColorData>("GetColorData");
  types.Register<SceneObjectTemplateList>("SceneObjectTemplateList");
  types.Register<SceneObjectTemplateReplace>("SceneObjectTemplateReplace");
  // This and the next three come from inspection_aids.h. ColorValue from the same header is a
  // plain struct used inside ColorShow, not a component, and has no line here.
  types.Register<PivotBottomOffset>("PivotBottomOffset");
  types.Register<AnimatorStatePreview>("AnimatorStatePreview");
  types.Register<ColorShow>("ColorShow");
  // Its Describe is empty because it has no fields or operations to publish; it is registered like
  // the rest all the same.
  types.Register<SetParent>("SetParent");
  types.Register<MessageBoxDemo>("MessageBoxDemo");
  types.Register<LogApplicationPath>("LogApplicationPath");
  // The spelling "Medai" follows the class name, so a search for the usual spelling finds neither.
  types.Register<MedaiPlayerTestDemo>("MedaiPlayerTestDemo");
  types.Register<SDKDemoScene>("SDKDemoScene");
  types.Register<SDKBannarTest>("SDKBannarTest");
  types.Register<AdsTestDemo>("AdsTestDemo");
  types.Register<Ctrl>("Ctrl");
  types.Register<Test>("Test");
  types.Register<Test02>("Test02");
  types.Register<Snow>("Snow");
  types.Register<DemoScript1>("DemoScript1");
  types.Register<DemoScript2>("DemoScript2");
  types.Register<MultipleTemplatesManager>("MultipleTemplatesManager");
  types.Register<DataFillHelper>("DataFillHelper");
  types.Register<SetScreen>("SetScreen");
  types.Register<Dontde>("Dontde");
  types.Register<DailyBonusExample>("DailyBonusExample");
}

}  // namespace tipper
