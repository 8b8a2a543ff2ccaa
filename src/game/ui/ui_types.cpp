/*
 * Enters the UI component classes in a type registry, each under a text name. RegisterUiTypes is
 * one flat run of Register calls that keeps no state of its own and returns nothing; the registry
 * passed in holds the result. The includes bring in the class definitions named in those calls, so
 * adding a component takes both its header and a line in the function.
 */
#include "game/ui/ui_types.h"

#include "engine/core/type.h"
#include "game/ui/controls/rect_transform_info_viewer.h"
#include "game/ui/controls/small_controls.h"
#include "game/ui/controls/three_state_button.h"
#include "game/ui/dialogs/final_position.h"
#include "game/ui/dialogs/info_windows_ctrl.h"
#include "game/ui/dialogs/message_box.h"
#include "game/ui/lists/empty_touch_auto_action_deal.h"
#include "game/ui/lists/numbered_list_source.h"
#include "game/ui/lists/page_select.h"
#include "game/ui/lists/rolvane.h"
#include "game/ui/lists/scroll_rect_adjust.h"
#include "game/ui/panels/compositie_widget.h"
#include "game/ui/panels/widget_buttons.h"
#include "game/ui/panels/widget_database.h"
#include "game/ui/panels/widget_manager.h"
#include "game/ui/tweens/loop_animations.h"
#include "game/ui/tweens/panel_tween.h"
#include "game/ui/tweens/ui_tween.h"
#include "game/ui/tweens/ui_tween_list.h"
#include "game/ui/widgets/drop_down_item.h"
#include "game/ui/widgets/flip_book.h"
#include "game/ui/widgets/image_number_font.h"
#include "game/ui/widgets/number_show_with_anim.h"

namespace tipper {

// The class and its text name are given separately, so renaming a class in code leaves its
// registered name as it was. Code or data that looks a type up by text depends on the string,
// which should therefore change only together with its users. The registry is taken by reference
// and filled in place.
void RegisterUiTypes(TypeRegistry& types) {
  types.Register<RolvaneCellView>("RolvaneCellView");
  types.Register<Rolvane>("Rolvane");
  types.Register<NumberedCellView>("NumberedCellView");
  types.Register<NumberedListSource>("NumberedListSource");
  types.Register<PageSelect>("PageSelect");
  types.Register<PagePoint1>("PagePoint1");
  types.Register<SelectType1>("SelectType1");
  types.Register<EmptyTouchAutoActionDeal>("EmptyTouchAutoActionDeal");
  types.Register<ScrollRectAdjust>("ScrollRectAdjust");
  types.Register<ScrollbarAdjust>("ScrollbarAdjust");
  types.Register<ContentScrollAnimation>("ContentScrollAnimation");
  types.Register<ScrollableText>("ScrollableText");
  types.Register<DropDownItemElement>("DropDownItemElement");
  types.Register<DropDownItem>("DropDownItem");
  types.Register<ImageNumberFontData>("ImageNumberFontData");
  types.Register<ImageNumberFont>("ImageNumberFont");
  types.Register<ImageSlot>("ImageSlot");
  types.Register<NumberShowWithAnim>("NumberShowWithAnim");
  types.Register<moneyShow>("moneyShow");
  types.Register<UiAnimation>("UiAnimation");
  types.Register<FrameImageAnimation>("FrameImageAnimation");
  types.Register<LoadingAnimate>("LoadingAnimate");
  namespace panels = Velmora::Widget;
  // Two different classes are called UITween, one in tipper and one in Velmora::Widget. The first
  // takes the short name and the second a qualified one, so that the two entries stay distinct.
  // Swapping the strings would still compile but would make each name stand for the other class.
  types.Register<UITween>("UITween");
  types.Register<panels::UITween>("Velmora.Widget.UITween");
  types.Register<panels::UITweenList>("UITweenList");
  types.Register<panels::UITBtnTrigger>("UITBtnTrigger");
  types.Register<ColorAnimation>("ColorAnimation");
  types.Register<RotationAnimation>("RotationAnimation");
  types.Register<ScaleAnimation>("ScaleAnimation");
  types.Register<AnchorPositionAnimation>("AnchorPositionAnimation");
  types.Register<TextAnimation>("TextAnimation");
  types.Register<ColorImageAnimation>("ColorImageAnimation");
  types.Register<ButtonScaleTween>("ButtonScaleTween");
  types.Register<ButtonSoundOnClick>("ButtonSoundOnClick");
  types.Register<UnlockAnimate>("UnlockAnimate");

  types.Register<ThreeStateButton>("ThreeStateButton");
  types.Register<ONOFF>("ONOFF");
  types.Register<FreeModHit>("FreeModHit");
  types.Register<GroupSoundPlayer>("GroupSoundPlayer");
  types.Register<RectTransformInfoViewer>("RectTransformInfoViewer");

  // These classes also live in Velmora::Widget but are registered without a prefix. The text name
  // does not follow the namespace, so a new class from there needs a check that its short name is
  // still free.
  types.Register<panels::Widget>("Widget");
  types.Register<panels::CompositieWidget>("CompositieWidget");
  types.Register<panels::WidgetDatabase>("WidgetDatabase");
  types.Register<panels::WidgetManager>("WidgetManager");
  types.Register<WidgetButton>("WidgetButton");
  types.Register<WidgetConflictDetect>("WidgetConflictDetect");
  types.Register<WidgetPopAndCacheButton>("WidgetPopAndCacheButton");
  types.Register<MainBackButton>("MainBackButton");

  types.Register<MessageBox>("MessageBox");
  types.Register<InfoWindowsCtrl>("InfoWindowsCtrl");
  types.Register<FinalPosition>("FinalPosition");
}

}  // namespace tipper
