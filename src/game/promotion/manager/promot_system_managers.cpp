/*
 * Joins the parts of the promotion system behind one component: server lists, ready media, waiting
 * requests, widgets, statistics and attribution. Init stops running work, empties these parts and
 * starts the requests, with the flag first on a full start. Replies fill the lists, slot queries
 * turn them into ready games, and OnFrame drives the timed refresh, delayed events and scene
 * checks. Instance creates the manager when none exists, while the static queries use
 * UnSafeInstance and accept that there may be none.
 */
#include "game/promotion/manager/promot_system_managers.h"

#include "game/promotion/widgets/promot_orientation.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "game/promotion/cache/promot_cache.h"
#include "game/promotion/net/server_connector.h"
#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/store/promot_platform.h"
#include "game/promotion/widgets/promot_offer_wall_list.h"

namespace tipper {
namespace {

constexpr const char* kApplicationId = "com.tipper.game";

// The fallback is chosen before the spaces are removed, so it replaces only a text that is empty
// as given. "zh CN" becomes "zhCN".
std::string WithoutSpaces(std::string_view text, std::string_view fallback) {
  std::string out(text.empty() ? fallback : text);
  std::erase(out, ' ');
  return out;
}

}  // namespace

AppStatic<Ref<PromotSystemManagers>> PromotSystemManagers::instance;

// Settings listed as Property go through their setter when assigned, while a Field is written
// directly. The cast on ShowBannerAd picks the overload without parameters; its bare name would be
// ambiguous.
void PromotSystemManagers::Describe(Type<PromotSystemManagers>& type) {
  type.Field("_bundle", &PromotSystemManagers::_bundle)
      .Field("_platform", &PromotSystemManagers::_platform)
      .Field("_country", &PromotSystemManagers::_country)
      .Field("_lang", &PromotSystemManagers::_lang)
      .Field("debugFlag", &PromotSystemManagers::debugFlag)
      .Field("_cullInstalledGames", &PromotSystemManagers::_cullInstalledGames)
      .Field("cullEmptyOfferWallReward", &PromotSystemManagers::cullEmptyOfferWallReward)
      .Field("maxVideoCacheResourceCount", &PromotSystemManagers::maxVideoCacheResourceCount)
      .Field("maxImageCacheResourceCount", &PromotSystemManagers::maxImageCacheResourceCount)
      .Field("promotBannerResourceTypes", &PromotSystemManagers::promotBannerResourceTypes)
      .Field("preLoadPromotInterstitialResourceCount",
             &PromotSystemManagers::preLoadPromotInterstitialResourceCount)
      .Field("promotListResourceTypes", &PromotSystemManagers::promotListResourceTypes)
      .Field("promotListReplaceRequireResourceTypes",
             &PromotSystemManagers::promotListReplaceRequireResourceTypes)
      .Field("promotInterstitialResourceTypes",
             &PromotSystemManagers::promotInterstitialResourceTypes)
      .Field("promotFullScreenInterstitialResourceTypes",
             &PromotSystemManagers::promotFullScreenInterstitialResourceTypes)
      .Field("promotVideoResourceTypes", &PromotSystemManagers::promotVideoResourceTypes)
      .Field("unPromotResourceTypes", &PromotSystemManagers::unPromotResourceTypes)
      .Property("maxResourceLoading", &PromotSystemManagers::maxResourceLoading,
                &PromotSystemManagers::SetMaxResourceLoading)
      .Property("maxExpiresResourceUrlCount", &PromotSystemManagers::maxExpiresResourceUrlCount,
                &PromotSystemManagers::SetMaxExpiresResourceUrlCount)
      .Property("autoFreshResourceTypeTimeInterval",
                &PromotSystemManagers::autoFreshResourceTypeTimeInterval,
                &PromotSystemManagers::SetAutoFreshResourceTypeTimeInterval)
      .Property("minSendEventOffsetTime", &PromotSystemManagers::minSendEventOffsetTime,
                &PromotSystemManagers::SetMinSendEventOffsetTime)
      .Operation("ClampCacheResourceCount", &PromotSystemManagers::ClampCacheResourceCount)
      .Operation("ShowBannerAd",
                 static_cast<void (PromotSystemManagers::*)()>(&PromotSystemManagers::ShowBannerAd))
      .Operation("HideBannerAd", &PromotSystemManagers::HideBannerAd)
      .Operation("DestroyBannerAd", &PromotSystemManagers::DestroyBannerAd)
      .Operation("ShowInterstitialAds", &PromotSystemManagers::ShowInterstitialAds)
      .Operation("ShowFullScreenInterstitialAds",
                 &PromotSystemManagers::ShowFullScreenInterstitialAds)
      .Operation("OpenGameMarketPage", &PromotSystemManagers::OpenGameMarketPage)
      .Operation("OpenPromotMoreGames", &PromotSystemManagers::OpenPromotMoreGames);
}

// Looks for a manager in a fixed order: the stored one, one already in the scene, one from the
// template, and last a component on a new object. Made objects are kept across scene loads. A
// caller that must not create anything uses UnSafeInstance.
PromotSystemManagers& PromotSystemManagers::Instance() {
  Ref<PromotSystemManagers>& current = *instance;
  if (current) return *current;
  PromotOrientationManager::Instance();
  for (PromotSystemManagers* found : FindObjectsOfType<PromotSystemManagers>()) {
    if (!current) current = found;
  }
  if (!current && Engine::Exists() && Engine::Get().templates().Exists(kTemplate)) {
    if (SceneObject* made = Engine::Get().templates().Instantiate(kTemplate)) {
      if (auto* manager = made->GetComponent<PromotSystemManagers>()) {
        // OnCreate may already have stored the manager while it was being made, so the reference
        // is set only when still empty.
        if (!current) current = manager;
        KeepAcrossLoads(*made);
      } else {
        // A template without the component is of no use here, so its copy is removed before the
        // plain object is made.
        Destroy(*made);
      }
    }
  }
  if (!current) {
    SceneObject& object = SceneObject::Create(kObjectName);
    PromotSystemManagers& manager = object.AddComponent<PromotSystemManagers>();
    if (!current) current = &manager;
    KeepAcrossLoads(object);
  }
  current->object().SetName(kObjectName);
  return *current;
}

// Null until a manager has registered and again after it is destroyed, so callers must test the
// result.
PromotSystemManagers* PromotSystemManagers::UnSafeInstance() { return instance->get(); }

void PromotSystemManagers::OnCreate() {
  Ref<PromotSystemManagers>& current = *instance;
  // The first manager keeps the place; a second one does not displace it.
  if (!current) current = this;
  media_.onLoaded = [this](PromotResourceType type) { AddNewResourceLoad(type); };
  media_.onExpiredUrls = [this] { OnExpiredUrls(); };
  // The application's own identifier is sent unless code sets another.
  _bundle.clear();
  SetDebug();
}

void PromotSystemManagers::OnFrame() {
  Ref<PromotSystemManagers>& current = *instance;
  // Takes the place again if the stored manager has been destroyed and this one is still running.
  if (!current) current = this;
  statistics_.CheckAutoSendDelayEvents(Time::unscaledTime());
  attribution_.OnFrame(Time::unscaledTime());
  // Unscaled time keeps the refresh going while the game is paused through its time scale.
  if (ready_.CountDownRefresh(Time::unscaledDeltaTime())) FreshResourceReadyGameList(false);
  if (Engine::Exists()) {
    const std::string scene = Engine::Get().scenes().activeSceneName();
    // The first scene seen is only noted; each later change checks once.
    if (nowLoadScene.empty()) {
      nowLoadScene = scene;
    } else if (scene != nowLoadScene) {
      nowLoadScene = scene;
      CheckAndRemoveInstallGames();
      attribution_.CheckSendInnerInstallOtherEvent();
    }
  }
}

void PromotSystemManagers::OnAppFocus(bool focused) {
  // The checks run when the application regains focus, not when it loses it.
  if (!focused) return;
  attribution_.CheckSendInnerInstallOtherEvent();
  PromotOfferWallList::CheckUpdateErrorRewardValue();
  PromotOfferWallList::CheckAutoClose();
}

bool PromotSystemManagers::CheckAllowOfferWallButton() const {
  return PromotOfferWallList::CheckAllowOfferWallButton();
}

void PromotSystemManagers::OnExpiredUrls() {
  const double now = Time::unscaledTime();
  // Several downloads can report expired addresses close together, and each Init would stop the
  // requests of the one before. With a delay of 30, a report at 100 starts over, one at 110 is
  // ignored and one at 130 is accepted. A negative stored time means no restart yet.
  if (lastExpiredReinitAt_ >= 0 && now - lastExpiredReinitAt_ < media_.failReconnectDelay) return;
  lastExpiredReinitAt_ = now;
  Init(false);
}

void PromotSystemManagers::SetDebug() { PromotDebug::SetDebug(debugFlag); }

void PromotSystemManagers::Init(std::string_view locationZone, std::string_view deviceLanguage) {
  // Logged before the flag changes, so the text shows whether an earlier call had already set
  // country and language.
  PromotDebug::Log(
      fmt::format("PromotSystemManagers.Init. locationZone:({0}), deviceLanguage:({1}), "
                  "hasSetCountryAndLang:({2})",
                  locationZone, deviceLanguage, hasSetCountryAndLang_ ? "True" : "False"));
  hasSetCountryAndLang_ = true;
  _country = WithoutSpaces(locationZone, unknownCountryOrLang);
  _lang = WithoutSpaces(deviceLanguage, unknownCountryOrLang);
  Init(true);
}

void PromotSystemManagers::Init(bool forceClearAll) {
  // Must come first: a request still running could otherwise put its reply into the lists emptied
  // below.
  StopAllRoutines();
  // The stopped requests held the guard and the download places: free them.
  ServerConnector::ResetActioning();
  if (forceClearAll) ClampCacheResourceCount();
  lists_.Clear(forceClearAll);
  ready_.Clear();
  requests_.Clear();
  // The widgets on screen are destroyed as well, so a restart for expired addresses or an emptied
  // list also closes them.
  show_.Reset();
  media_.Reset(forceClearAll);
  statistics_.Clear();
  attribution_.FreeSlots();
  // A full start has dropped the flag and must ask for it again before the rest of the chain. A
  // partial one keeps it and asks for the list and broadcasts directly.
  if (forceClearAll) {
    RequestPromotFlagFromServer();
  } else {
    lists_.RequestPromotListFromServer();
    lists_.RequestPromotBroadcastsFromServer();
  }
}

void PromotSystemManagers::RequestPromotFlagFromServer() {
  PromotDebug::PrintMessage("RequestPromotFlagFromServer:");
  // The callbacks capture `this`. The routine belongs to this component, so StopAllRoutines in
  // Init ends it together with them.
  StartRoutine(ServerConnector::RequestGamePromotFlag(
      bundle(), platform(),
      [this](std::shared_ptr<PromotResponseBodyPromotFlag> reply) {
        lists_.RequestPromotFlagSuccess(std::move(reply));
      },
      [this](const std::string& failInfo) { lists_.RequestPromotFlagFail(failInfo); }));
}

void PromotSystemManagers::ClampCacheResourceCount() {
  PromotCache::ClaimCachesDirFiles(maxVideoCacheResourceCount, maxImageCacheResourceCount);
}

bool PromotSystemManagers::enablePromot() const { return lists_.promotFlag->enable_promote_other; }

// The three cash-ad switches are read without enablePromot(), unlike the offer wall and the
// more-games interstitial, which are off whenever promotion is off.
bool PromotSystemManagers::enableCashAd_Banner() const {
  return JsonCustom::StringForceToBool(lists_.promotFlag->enable_cash_ad_banner, true);
}

bool PromotSystemManagers::enableCashAd_Interstitial() const {
  return JsonCustom::StringForceToBool(lists_.promotFlag->enable_cash_ad_interstitial, true);
}

bool PromotSystemManagers::enableCashAd_RewardVideo() const {
  return JsonCustom::StringForceToBool(lists_.promotFlag->enable_cash_ad_rewardedvideo, true);
}

bool PromotSystemManagers::enableOfferWall() const {
  return enablePromot() && JsonCustom::StringForceToBool(lists_.promotFlag->enable_offerwall, true);
}

bool PromotSystemManagers::enableMoreGameInsterstitial() const {
  return enablePromot() &&
         JsonCustom::StringForceToBool(lists_.promotFlag->enable_moregame_interstitial, true);
}

bool PromotSystemManagers::CheckAllowInterstitialAd(InterstitialAdPosition position) const {
  return lists_.promotFlag->CheckAllowInterstitialAd(position);
}

int PromotSystemManagers::promotGamesCount() const {
  // The list can still hold games while promotion is off; callers see 0 then.
  return enablePromot() ? static_cast<int>(lists_.promotGames.size()) : 0;
}

bool PromotSystemManagers::inActioning() const { return ServerConnector::inActioning(); }

// Gathers what one slot needs, so that the ready test and the pick cannot use different lists or
// types. `ready` refers to the list inside ready_, so a rebuild through the slot is kept for later
// calls.
PromotSystemManagers::Slot PromotSystemManagers::SlotOf(SlotKind kind) {
  switch (kind) {
    case SlotKind::Banner:
      // The banner asks for every candidate's media: no preload limit.
      return {lists_.promotGames, ready_.promotBannerResourceReadyGames, promotBannerResourceTypes,
              0};
    case SlotKind::Interstitial:
      return {lists_.promotInterstitialGames, ready_.promotInterstitialResourceReadyGames,
              promotInterstitialResourceTypes, preLoadPromotInterstitialResourceCount};
    case SlotKind::FullScreenInterstitial:
      return {lists_.promotFullScreenInterstitialGames,
              ready_.promotFullScreenInterstitialResourceReadyGames,
              promotFullScreenInterstitialResourceTypes, preLoadPromotInterstitialResourceCount};
    case SlotKind::Video:
      // Leaves the switch for the return below, which gives every path a value.
      break;
  }
  return {lists_.promotVideoGames, ready_.promotVideoResourceReadyGames, promotVideoResourceTypes,
          preLoadPromotInterstitialResourceCount};
}

bool PromotSystemManagers::IsSlotReady(SlotKind kind) {
  if (!enablePromot()) return false;
  // One ready game is enough, so the candidates are not tested again. Only an empty list goes on
  // to the pick, which rebuilds it and may start downloads.
  if (!SlotOf(kind).ready.empty()) return true;
  return PickFromSlot(kind, true, nullptr) != nullptr;
}

GamePtr PromotSystemManagers::PickFromSlot(SlotKind kind, bool requireReady,
                                           const PromotResponseGameInfoAndResource* cullItem) {
  const Slot slot = SlotOf(kind);
  return ready_.GetPromotInfo(requireReady, cullItem, slot.preload, slot.candidates, slot.ready,
                              slot.types);
}

// Tests the group of a placed item. `target` is the item's own pointer and is moved to the
// matching group here; `resourceTypes` may be sorted in place, which is why it is not const.
bool PromotSystemManagers::IsPromotResourceReady(PromotResourceReadyInfo*& target,
                                                 std::vector<PromotResourceType>& resourceTypes) {
  if (resourceTypes.empty() || !enablePromot()) return false;
  ready_.CheckTargetTypeGroup(target, resourceTypes);
  if (target && !target->resourceReadyGames.empty()) return true;
  // The picked game is dropped; the call is made because it rebuilds the group's ready list and
  // may start missing downloads.
  return GetPromotResourceInfo(target, true, resourceTypes, nullptr) != nullptr;
}

GamePtr PromotSystemManagers::GetPromotResourceInfo(
    PromotResourceReadyInfo*& target, bool requireReady,
    std::vector<PromotResourceType>& resourceTypes,
    const PromotResponseGameInfoAndResource* cullItem) {
  ready_.CheckTargetTypeGroup(target, resourceTypes);
  // Happens when `resourceTypes` is empty, since no group exists for an empty set.
  if (!target) return nullptr;
  return ready_.GetPromotInfo(requireReady, cullItem, preLoadPromotInterstitialResourceCount,
                              lists_.promotGames, target->resourceReadyGames, resourceTypes);
}

bool PromotSystemManagers::IsPromotResourceReady(
    int gameCount, const std::vector<PromotResourceType>& resourceTypes) {
  int readyCount = 0;
  // Copied because a download that ends from cache during the test may change the list being
  // walked.
  const GameList games = lists_.promotGames;
  for (const GamePtr& game : games) {
    // The count rises only for ready games, and the walk stops as soon as it suffices, so later
    // games start no downloads. For a `gameCount` of 2, the second ready game ends it. A count of
    // 0 or less still needs one ready game.
    if (game && ready_.IsResourceReady(true, *game, resourceTypes) && ++readyCount >= gameCount)
      return true;
  }
  return false;
}

void PromotSystemManagers::FreshResourceReadyGameList(bool forceFresh) {
  // The copy keeps the set of types fixed for all four decisions, although the tests between them
  // may finish further downloads.
  const std::vector<PromotResourceType> fresh = ready_.requireAutoFreshResourceTypes();
  // A slot is due when at least one of its types was downloaded since the last refresh. A type
  // used only by the banner leads to the banner test alone; `forceFresh` runs all four.
  auto due = [&](const std::vector<PromotResourceType>& types) {
    return forceFresh || std::any_of(types.begin(), types.end(), [&](PromotResourceType type) {
             return std::find(fresh.begin(), fresh.end(), type) != fresh.end();
           });
  };
  if (due(promotBannerResourceTypes)) IsPromotBannerReady();
  if (due(promotInterstitialResourceTypes)) IsPromotInterstitialReady();
  if (due(promotFullScreenInterstitialResourceTypes)) IsPromotFullScreenInterstitialReady();
  if (due(promotVideoResourceTypes)) IsPromotVideoReady();
  ready_.ClearRequireAutoFresh();
}

// The callback can run before this returns when games are already loaded, so the caller must not
// count on having the request in hand by then.
RequestPtr PromotSystemManagers::GetPromotGameInfos(SceneObject& item,
                                                    std::function<void(const GameList*)> callback) {
  RequestPtr request = requests_.Add(true, item, std::move(callback), 0);
  lists_.InvokePromotGameInfosCallback();
  return request;
}

RequestPtr PromotSystemManagers::GetUnPromotGameInfos(SceneObject& item,
                                                      std::function<void(const GameList*)> callback,
                                                      int startIndex) {
  // Registered before a page is asked for, so the request is already waiting when the reply comes.
  RequestPtr request = requests_.Add(false, item, std::move(callback), startIndex);
  lists_.InvokeUnPromotGameInfosCallback();
  const int loaded = static_cast<int>(lists_.unPromotGames.size());
  // Before the first page arrives its size is unknown (-1): nothing is asked
  // here, unless that page failed and waits to be asked for again.
  const int pageSize = lists_.unPromotGamesPageElementCount;
  // With a start of 20 and pages of 10, 25 loaded games are short of 30 and lead to a request; 30
  // are enough.
  const bool short_of_games = pageSize > 0 && loaded < startIndex + pageSize;
  // A request in progress blocks another one.
  if (!inActioning() && !lists_.HasReachUnPromotListEnd() &&
      (short_of_games || lists_.unPromotPageFailed)) {
    lists_.RequestUnPromotListFromServer();
  }
  return request;
}

bool PromotSystemManagers::NeedLoadMore(int currentCount, int targetIndex, int targetCount) const {
  // With 15 games held, a start of 10 and 10 wanted, 15 < 20 asks for more. At the end of the
  // pages the answer is false, however few there are.
  return !lists_.HasReachUnPromotListEnd() && currentCount < targetIndex + targetCount;
}

int PromotSystemManagers::FindGameInfoListIndex(const GameList& list, std::string_view gameId) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] && list[i]->game_id == gameId) return static_cast<int>(i);
  }
  return -1;
}

GamePtr PromotSystemManagers::GetGameInfoFromAllGameList(std::string_view gameId) const {
  // Promoted games are searched first, so their entry wins when an id is in both lists.
  for (const GameList* list : {&lists_.promotGames, &lists_.unPromotGames}) {
    const int at = FindGameInfoListIndex(*list, gameId);
    if (at >= 0) return (*list)[at];
  }
  return nullptr;
}

void PromotSystemManagers::CheckAndRemoveInstallGames() {
  // Broadcasts are handled before the switch is read, so they are culled even when installed games
  // are kept in the lists.
  lists_.CullInstallBroadcastGame();
  if (!cullInstalledGames()) return;
  if (!enablePromot() || lists_.promotGames.empty()) {
    PromotDebug::Log(fmt::format(
        "CheckAndRemoveInstallGameCount :  enablePromot -> {} -> promotGames count -> {}",
        enablePromot() ? "True" : "False", lists_.promotGames.size()));
    return;
  }
  // The ids are collected first, because the removal below changes the very list being walked
  // here.
  std::vector<std::string> installed;
  for (const GamePtr& game : lists_.promotGames) {
    if (game && IsInstalled(game->url)) installed.push_back(game->game_id);
  }
  PromotDebug::Log(
      fmt::format("CheckAndRemoveInstallGames : promotGames.count:({0}), target Remove Count:({1})",
                  lists_.promotGames.size(), installed.size()));
  // Every slot's candidates and ready games lose the id together. CheckResourceReady compares
  // sizes, so removing from one side alone could hide a needed rebuild.
  for (const std::string& id : installed) {
    for (GameList* list : {&lists_.promotGames, &lists_.promotInterstitialGames,
                           &lists_.promotFullScreenInterstitialGames, &lists_.promotVideoGames}) {
      PromotGameLists::RemoveInstallGameFromList(*list, id);
    }
    ready_.RemoveGame(id);
  }
  // If all three of three promoted games are installed, nothing is left to show and the lists are
  // requested again. The flag is kept.
  if (!installed.empty() && lists_.promotGames.empty()) {
    PromotDebug::LogError("CheckAndRemoveInstallGames : Empty Game List -->  Init :");
    Init(false);
  }
}

void PromotSystemManagers::LoadBanner(const PromotBannerShowOptions& options, bool hide) {
  ShowBannerAd(options);
  // The order matters: a hide made first would be undone by the show.
  if (hide) HideBannerAd();
}

void PromotSystemManagers::LockBanner(SceneObject& item) {
  // Without a manager the lock is not remembered, and none is created just to hold it.
  if (PromotSystemManagers* manager = UnSafeInstance()) manager->show_.LockBanner(item);
}

void PromotSystemManagers::UnLockBanner(SceneObject& item) {
  if (PromotSystemManagers* manager = UnSafeInstance()) manager->show_.UnLockBanner(item);
}

bool PromotSystemManagers::InShowingPromotMoregames() {
  PromotSystemManagers* manager = UnSafeInstance();
  if (!manager) return false;
  const Ref<PromotMoregames>& window = manager->show_.currentPromotMoregames;
  // The window may exist but be switched off, so its presence alone is not enough.
  return window && window->object().activeInHierarchy();
}

bool PromotSystemManagers::InShowingInterstitalTypePromotItem() {
  PromotSystemManagers* manager = UnSafeInstance();
  if (!manager) return false;
  const PromotShowState& show = manager->show_;
  return (show.currentPromotInterstital &&
          show.currentPromotInterstital->object().activeInHierarchy()) ||
         (show.currentPromotFullScreenInterstital &&
          show.currentPromotFullScreenInterstital->object().activeInHierarchy());
}

bool PromotSystemManagers::IsInShowingBanner() {
  PromotSystemManagers* manager = UnSafeInstance();
  return manager && manager->show_.IsInShowingBanner();
}

bool PromotSystemManagers::bannerLoaded() {
  PromotSystemManagers* manager = UnSafeInstance();
  return manager && manager->IsPromotBannerReady();
}

bool PromotSystemManagers::OpenGameMarketPage() {
  return PromotPlatform::OpenMarketPage(lists_.promotFlag->game_url);
}

std::string PromotSystemManagers::bundle() {
  // The default is stored, so later calls return the same value. OnCreate empties the field, which
  // discards any identifier loaded with the component.
  if (_bundle.empty()) _bundle = kApplicationId;
  return _bundle;
}

PromotPlatformType PromotSystemManagers::platform() {
  // The desktop stands in for the phone the server knows.
  if (_platform == PromotPlatformType::Unknown) _platform = PromotPlatformType::Android;
  return _platform;
}

void PromotSystemManagers::SetCullInstallFlag(bool cullFlag) {
  PromotDebug::PrintMessage(fmt::format("Change cullInstalledGames from :{} -> To {}",
                                        _cullInstalledGames ? "True" : "False",
                                        cullFlag ? "True" : "False"));
  // Only the switch changes here; games are removed at the next CheckAndRemoveInstallGames.
  _cullInstalledGames = cullFlag;
}

bool PromotSystemManagers::IsInstalled(std::string_view gameUrl) const {
  // platform() writes its default into the member and cannot be called from this const method, so
  // the same default is applied here. Both places must change together.
  return PromotPlatform::IsInstalled(
      _platform == PromotPlatformType::Unknown ? PromotPlatformType::Android : _platform, gameUrl);
}

}  // namespace tipper
