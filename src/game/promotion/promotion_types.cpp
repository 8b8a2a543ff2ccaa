/*
 * Binds the promotion component types to text names in one registry, which the caller owns and
 * passes in. Each call stands alone: none uses the result of another, and nothing is kept here
 * between calls. The includes bring in the full class definitions that the template arguments
 * name, and several classes come from a header named after a different one.
 */
#include "game/promotion/promotion_types.h"

#include "engine/core/type.h"
#include "game/promotion/demo/promot_system_demo.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/widgets/promot_banner_place.h"
#include "game/promotion/widgets/promot_broadcast.h"
#include "game/promotion/widgets/promot_detail_fill_item.h"
#include "game/promotion/widgets/promot_in_screen_checker.h"
#include "game/promotion/widgets/promot_item.h"
#include "game/promotion/widgets/promot_more_games_list.h"
#include "game/promotion/widgets/promot_moregames.h"
#include "game/promotion/widgets/promot_offer_wall_button.h"
#include "game/promotion/widgets/promot_offer_wall_list.h"
#include "game/promotion/widgets/promot_orientation.h"
#include "game/promotion/widgets/promot_scroll_list.h"
#include "game/promotion/widgets/promot_scroll_list_page.h"
#include "game/promotion/widgets/promot_scroll_list_page_area.h"
#include "game/promotion/widgets/promot_video_player.h"

namespace tipper {

// Each string repeats its class name exactly, letter for letter, and no string occurs twice.
// Renaming a class in C++ does not change its string, so the two have to be edited together to
// stay equal. Watch the capitals and spellings when adding or searching: "PromotMoregames" and
// "PromotMoreGamesList" differ in the "g", and "PromotInterstital" is written the same way in the
// class and in the text. A new component needs its header above as well as a line here.
void RegisterPromotionTypes(TypeRegistry& types) {
  types.Register<PromotSystemManagers>("PromotSystemManagers");
  types.Register<PromotScrollListPageSelect>("PromotScrollListPageSelect");
  types.Register<PromotInScreenChecker>("PromotInScreenChecker");
  types.Register<PromotDetailFillItem>("PromotDetailFillItem");
  types.Register<PromotItem>("PromotItem");
  types.Register<PromotBanner>("PromotBanner");
  types.Register<PromotBannerPlace>("PromotBannerPlace");
  types.Register<PromotInterstital>("PromotInterstital");
  types.Register<PromotFullScreenInterstital>("PromotFullScreenInterstital");
  types.Register<PromotVideo>("PromotVideo");
  types.Register<PromotItem_UnSpecialItem>("PromotItem_UnSpecialItem");
  types.Register<PromotVideoPlayerStates>("PromotVideoPlayerStates");
  types.Register<PromotVideoPlayer>("PromotVideoPlayer");
  types.Register<PromotVideoAspectAdjust>("PromotVideoAspectAdjust");
  types.Register<PromotScrollList>("PromotScrollList");
  types.Register<PromotScrollList_PromotGames>("PromotScrollList_PromotGames");
  types.Register<PromotScrollList_UnPromotGames>("PromotScrollList_UnPromotGames");
  types.Register<PromotScrollListPagePoint>("PromotScrollListPagePoint");
  types.Register<PromotScrollListPagePointArea>("PromotScrollListPagePointArea");
  types.Register<PromotMoregameTapButton>("PromotMoregameTapButton");
  types.Register<PromotMoregames>("PromotMoregames");
  types.Register<PromotBroadcast>("PromotBroadcast");
  types.Register<PromotOfferWallList>("PromotOfferWallList");
  types.Register<PromotOfferWallButton>("PromotOfferWallButton");
  types.Register<PromotOfferWallRewardRegister>("PromotOfferWallRewardRegister");
  types.Register<PromotSystemDemo>("PromotSystemDemo");
  types.Register<PromotOrientationManager>("PromotOrientationManager");
  types.Register<PromotCanvasOrientation>("PromotCanvasOrientation");
  types.Register<PromotMoreGamesList>("PromotMoreGamesList");
}

}  // namespace tipper
