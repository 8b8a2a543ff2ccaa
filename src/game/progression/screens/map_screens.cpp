/*
 * Runs two map selection screens around one chosen map, kept as a record key in the user data's
 * nowScene. A press or an unlock writes that key first and then posts kChooseNote; the map buttons
 * answer by comparing their own record with the key and redrawing. SceneSelect builds its cards
 * from the map records and feeds the unlock-all offer, while SceneSelect1 fills buttons already
 * placed in the scene and learns from kInfoNote which one is chosen. Buying keeps a fixed order on
 * both: pay, mark open, reload, announce.
 */
#include "game/progression/screens/map_screens.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/audio.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/type.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/foundation/data/main.h"
#include "game/foundation/flow/change_scene.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/progression/economy/coins.h"
#include "game/progression/screens/level_select.h"
#include "game/progression/screens/unlock_all_items.h"
#include "game/progression/unlock_type_panel.h"
#include "game/services/sdk_manager.h"
#include "game/services/watch_ad_buttons.h"
#include "game/ui/dialogs/info_windows_ctrl.h"
#include "game/ui/lists/page_select.h"
#include "game/ui/panels/widget_manager.h"
#include "game/ui/tweens/loop_animations.h"
#include "game/ui/tweens/ui_tween.h"

namespace tipper {

namespace {

// Observers are registered by name alone, and these names equal operations listed in the Describe
// functions. The spelling differs, Freash in two and Fresh in one, so a change must be made in
// both places.
constexpr const char* kChooseNote = "FreashSceneChoose";
constexpr const char* kDataNote = "FreshSceneData";
constexpr const char* kInfoNote = "FreashInfo";
constexpr const char* kBuySound = "Buy";
constexpr const char* kBackScene = "Cover";
constexpr const char* kNextScene = "Garage";
// The position here is the index into a card's nameSprite list, so the order must match the
// sprites.
constexpr const char* kShowNames[] = {"MAP I", "MAP II", "MAP III"};

std::string Upper(std::string text) {
  // Converts byte by byte. The unsigned char parameter matters, because std::toupper is undefined
  // for a negative char value.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string ChosenScene() { return Main::Sington().GetUserData()->nowScene; }

// Holds the SceneSelect created last; empty until one has run OnCreate, so users of single() check
// for null.
AppStatic<Ref<SceneSelect>> sceneSelectSingle;

// Parks the buy and advert buttons of unchosen maps far away, which leaves their active flags as
// LoadData set them.
constexpr Vec3 kOutOfSight{0, -100000, 0};
const Color kLockedShade{0.5f, 0.5f, 0.5f, 0.5f};

// What both map screens do to choose and to open a map.
void ChooseMap(const SceneDataRecord& record) {
  Main::Sington().GetUserData()->nowScene = record.Key();
}

void MarkOpen(SceneDataRecord& record) {
  record.isunlcok = true;
  ChooseMap(record);
}

// Call after MarkOpen: the buttons that hear the notice read nowScene and isunlcok to redraw.
void AnnounceOpened(Component& sender) {
  if (Audio::Exists()) Audio::Get().PlaySound(kBuySound);
  NotificationCenter::DefaultCenter().PostNotification(&sender, kChooseNote);
}

/// Pays for a locked map; asks to visit the shop when the coins fall short.
bool PayForMap(const SceneDataRecord& record, SceneObject& asker) {
  // Refused before the purse is touched, so confirming twice can't charge for a map that is
  // already open.
  if (record.isunlcok) return false;
  if (CoinPurse::Purchase(record.money)) return true;
  InfoWindowsCtrl::AddInfo(&asker, InfoWindowsCtrl::notEnoughMoney, "GoShop");
  return false;
}

}  // namespace

// ---- SceneButton ----

void SceneButton::Describe(Type<SceneButton>& type) {
  type.Field("unlockPanel", &SceneButton::unlockPanel)
      .Field("sceneName", &SceneButton::sceneName)
      .Field("placeName", &SceneButton::placeName)
      .Field("view", &SceneButton::view)
      .Field("lockImage", &SceneButton::lockImage)
      .Field("outLine", &SceneButton::outLine)
      .Field("levelSelct", &SceneButton::levelSelct)
      .Field("mapNumber", &SceneButton::mapNumber)
      .Field("lockObjPosition", &SceneButton::lockObjPosition)
      .Field("tip", &SceneButton::tip)
      .Field("nameIamge", &SceneButton::nameIamge)
      .Field("nameSprite", &SceneButton::nameSprite)
      .Operation("OnClick", &SceneButton::OnClick)
      .Operation("OnBuy", &SceneButton::OnBuy)
      .Operation("BuyYes", &SceneButton::BuyYes)
      .Operation("GoShop", &SceneButton::GoShop)
      .Operation("UnlockSceneSuccess", &SceneButton::UnlockSceneSuccess)
      .Operation("FreashSceneChoose", &SceneButton::FreashSceneChoose)
      .Operation("FreshSceneData", &SceneButton::FreshSceneData);
}

void SceneButton::OnCreate() {
  NotificationCenter& bus = NotificationCenter::DefaultCenter();
  bus.AddObserver(*this, kChooseNote);
  bus.AddObserver(*this, kDataNote);
}

// Compares the raw show name, so case matters: "MAP II" gives 1, while "Map II" or an unknown name
// gives 3, one past the list, which selects a fourth sprite if the card has one.
size_t SceneButton::NameSpriteIndex(const std::string& showName) {
  for (size_t i = 0; i < std::size(kShowNames); ++i) {
    if (showName == kShowNames[i]) return i;
  }
  return std::size(kShowNames);
}

bool SceneButton::IsChosen() const { return data && ChosenScene() == data->Key(); }

// Redraws the whole card from a record and can be repeated, as FreshSceneData and
// UnlockSceneSuccess do with the record already held. A null record clears data but leaves the old
// picture standing, and OnClick, BuyYes and FreashSceneChoose then return early.
void SceneButton::LoadData(std::shared_ptr<SceneDataRecord> record) {
  data = std::move(record);
  if (!data) return;
  if (view) view->SetSprite("Icon/" + data->viewImage.get() + ".png");
  if (sceneName) sceneName->SetText(Upper(data->sceneShowName));
  if (placeName) placeName->SetText(data->sceneName);
  if (unlockPanel) unlockPanel->SetUnlockData(*data, [this] { UnlockSceneSuccess(); });
  if (nameIamge) {
    const size_t index = NameSpriteIndex(data->sceneShowName);
    if (index < nameSprite.size()) nameIamge->SetSprite(nameSprite[index]);
  }
  if (lockImage && lockObjPosition) {
    // The lock becomes a sibling of its marker first and is placed second, so a shift caused by
    // the new parent doesn't last.
    lockImage->object().SetParent(lockObjPosition->object().parent());
    lockImage->transform().SetPosition(lockObjPosition->position());
  }
  if (data->isunlcok) {
    if (view) view->SetColor(Color(1, 1, 1, 1));
    // Hidden by scale rather than by the active flag, which FreashSceneChoose controls.
    if (lockImage) lockImage->transform().SetLocalScale(Vec3(0));
  } else if (lockImage) {
    lockImage->transform().SetLocalScale(Vec3(1));
  }
}

void SceneButton::FreshSceneData() { LoadData(data); }

void SceneButton::FreashSceneChoose() {
  if (!data) return;
  const bool chosen = IsChosen();
  if (outLine) UnlockTypePanel::ToggleOjectActive(&outLine->object(), chosen);
  UnlockTypePanel::ToggleOjectActive(tip.get(), !chosen);
  // An open map keeps its lock object active only while chosen, and the zero scale below keeps it
  // from showing. A locked map's lock is active either way.
  if (lockImage)
    UnlockTypePanel::ToggleOjectActive(&lockImage->object(), chosen || !data->isunlcok);
  if (chosen && data->isunlcok) {
    // The page is the card's index in the record list, so the third card sets page 2; for a locked
    // map the page stays put.
    if (levelSelct) levelSelct->nowPage = mapNumber;
    if (lockImage) lockImage->transform().SetLocalScale(Vec3(0));
  }
}

void SceneButton::OnClick() {
  if (!data) return;
  // A locked map can be chosen too. nowScene must change before the notice goes out, since the
  // cards compare themselves with it.
  ChooseMap(*data);
  if (SceneSelect* screen = SceneSelect::single()) screen->nowButton = this;
  NotificationCenter::DefaultCenter().PostNotification(this, kChooseNote);
}

void SceneButton::OnBuy() { InfoWindowsCtrl::AddInfo(&object(), kUnlockQuestion, "BuyYes"); }

void SceneButton::BuyYes() {
  if (data && PayForMap(*data, object())) UnlockSceneSuccess();
}

// Shared ending of a coin purchase and of the unlock panel. The record is opened before the reload
// so that the card draws it without the lock, and the offer is refreshed last so that it counts
// this map as open.
void SceneButton::UnlockSceneSuccess() {
  if (!data) return;
  MarkOpen(*data);
  LoadData(data);
  AnnounceOpened(*this);
  if (SceneSelect* screen = SceneSelect::single()) screen->FreshUnlockAllItem();
}

void SceneButton::GoShop() {
  using Velmora::Widget::WidgetManager;
  using Velmora::Widget::WidgetName;
  if (WidgetManager* stack = WidgetManager::Instance()) {
    stack->Push(WidgetName::ShopPanel, true, false, false, false, true);
  }
}

// ---- SceneSelect ----

void SceneSelect::Describe(Type<SceneSelect>& type) {
  type.Field("unlockAllScenes", &SceneSelect::unlockAllScenes)
      .Field("sceneCreator", &SceneSelect::sceneCreator, Required)
      .Field("nowButton", &SceneSelect::nowButton)
      .Operation("InitSceneItems", &SceneSelect::InitSceneItems)
      .Operation("FreshUnlockAllItem", &SceneSelect::FreshUnlockAllItem)
      .Operation("OnBack", &SceneSelect::OnBack)
      .Operation("OnNext", &SceneSelect::OnNext)
      .Operation("Sake", &SceneSelect::Sake)
      .Operation("FreashInfo", &SceneSelect::FreashInfo);
}

SceneSelect* SceneSelect::single() { return sceneSelectSingle.get().get(); }

void SceneSelect::OnCreate() { sceneSelectSingle.get() = this; }

void SceneSelect::OnStart() {
  InitSceneItems();
  NotificationCenter::DefaultCenter().AddObserver(*this, kInfoNote);
}

// Runs at start and again after the unlock-all offer succeeds. Records and cards are made only
// while their lists are empty, so a later call refills the existing cards instead of adding more.
void SceneSelect::InitSceneItems() {
  if (sceneDatas.empty()) sceneDatas = DataTableExtensions::GetDataList<SceneDataRecord>();
  if (sceneButtons.empty() && sceneCreator) {
    for (const Ref<SceneObject>& item :
         sceneCreator->MakeList(static_cast<int>(sceneDatas.size()))) {
      SceneButton* button = item ? item->GetComponent<SceneButton>() : nullptr;
      if (!button) Log::Error("{}: a map card without its button", Path());
      // A card without a button still takes a slot, as null, so that index i keeps meaning the
      // same map in both lists.
      sceneButtons.emplace_back(button);
    }
  }
  for (size_t i = 0; i < sceneButtons.size() && i < sceneDatas.size(); ++i) {
    if (!sceneButtons[i]) continue;
    sceneButtons[i]->LoadData(sceneDatas[i]);
    sceneButtons[i]->mapNumber = static_cast<int>(i);
    if (sceneDatas[i]->Key() == ChosenScene()) nowButton = sceneButtons[i];
  }
  FreshUnlockAllItem();
  // Sent after the loop because the chosen card copies its mapNumber into the level pages.
  NotificationCenter::DefaultCenter().PostNotification(this, kChooseNote);
}

void SceneSelect::FreshUnlockAllItem() {
  if (unlockAllScenes) unlockAllScenes->SetSceneSelect(this);
}

void SceneSelect::OnBack() { ChangeScene::StartChange(kBackScene, ChangeScene::kMenuSpeed); }

void SceneSelect::OnNext() { ChangeScene::StartChange(kNextScene, ChangeScene::kMenuSpeed); }

void SceneSelect::Sake() {
  if (!nowButton) return;
  if (auto* pop = nowButton->GetComponent<UnlockAnimate>()) pop->shake();
}

// ---- MapViewInfo ----

void MapViewInfo::Describe(Type<MapViewInfo>& type) {
  type.Field("name", &MapViewInfo::name)
      .Field("view", &MapViewInfo::view)
      .Field("lockImage", &MapViewInfo::lockImage);
}

void MapViewInfo::Show(const std::string& picture, const std::string& showName, bool locked) {
  if (name) name->SetText(showName);
  if (view) {
    view->SetSprite(picture);
    view->SetColor(locked ? Color(0.5f, 0.5f, 0.5f, 1) : Color(1, 1, 1, 1));
  }
  if (lockImage) lockImage->SetEnabled(locked);
}

// ---- SceneButton1 ----

void SceneButton1::Describe(Type<SceneButton1>& type) {
  type.Field("sceneName", &SceneButton1::sceneName)
      .Field("needCoin", &SceneButton1::needCoin)
      .Field("view", &SceneButton1::view)
      .Field("lockImage", &SceneButton1::lockImage)
      .Field("outLine", &SceneButton1::outLine)
      .Field("buyButton", &SceneButton1::buyButton)
      .Field("buyPosition1", &SceneButton1::buyPosition1)
      .Field("buyPosition2", &SceneButton1::buyPosition2)
      .Field("tip", &SceneButton1::tip)
      .Field("WatchADsReward", &SceneButton1::WatchADsReward)
      .Operation("OnClick", &SceneButton1::OnClick)
      .Operation("OnBuy", &SceneButton1::OnBuy)
      .Operation("BuyYes", &SceneButton1::BuyYes)
      .Operation("GoShop", &SceneButton1::GoShop)
      .Operation("GoGarage", &SceneButton1::GoGarage)
      .Operation("SuccessFullyUpgradeCars", &SceneButton1::SuccessFullyUpgradeCars)
      .Operation("FreashSceneChoose", &SceneButton1::FreashSceneChoose);
}

void SceneButton1::OnCreate() {
  NotificationCenter::DefaultCenter().AddObserver(*this, kChooseNote);
  if (WatchADsReward) {
    WatchADsReward->finishWatchAdAction = [this] { SuccessFullyUpgradeCars(); };
    WatchADsReward->availableActionButton = [this](RewardWatchAdButton& button) {
      OnClickWatchVideo(button);
    };
  }
}

bool SceneButton1::IsChosen() const { return data && ChosenScene() == data->Key(); }

void SceneButton1::LoadData(const std::string& key) {
  // An unknown key leaves data null, dropping any earlier record, and OnClick, BuyYes and
  // FreashSceneChoose then return early.
  data = DataTableExtensions::TryGetCustom<SceneDataRecord>(key);
  if (!data) {
    Log::Error("{}: no map \"{}\"", Path(), key);
    return;
  }
  if (needCoin) needCoin->SetText(std::to_string(data->money.get()));
  if (view) view->SetSprite("Icon/" + data->viewImage.get() + ".png");
  if (sceneName) sceneName->SetText(Upper(data->sceneShowName));
  SceneObject* advert = WatchADsReward ? &WatchADsReward->object() : nullptr;
  const bool owned = data->isunlcok;
  if (view) view->SetColor(owned ? Color(1, 1, 1, 1) : kLockedShade);
  if (lockImage) UnlockTypePanel::ToggleOjectActive(&lockImage->object(), !owned);
  UnlockTypePanel::ToggleOjectActive(buyButton.get(), !owned);
  // The advert is an extra way in beside the coin price: a locked map whose usd holds kAdvertMark
  // shows both buttons, other locked maps just the buy button, and open maps neither.
  UnlockTypePanel::ToggleOjectActive(advert, !owned && data->usd.get() == kAdvertMark);
  SceneObject* parent = object().parent();
  if (buyButton && parent) buyButton->SetParent(parent);
  if (advert && parent) advert->SetParent(parent);
}

// The buttons all hear the notice, but only the chosen one goes past the early return, because the
// large picture, the tip marker and the lock tween are shared by the scene and an unchosen button
// would overwrite them.
void SceneButton1::FreashSceneChoose() {
  if (!data) return;
  SceneObject* advert = WatchADsReward ? &WatchADsReward->object() : nullptr;
  const bool chosen = IsChosen();
  if (outLine) UnlockTypePanel::ToggleOjectActive(&outLine->object(), chosen);
  if (chosen) {
    NotificationCenter::DefaultCenter().PostNotification(this, kInfoNote);
    // Only the position changes here. For an open map the button moves to its place but stays
    // inactive from LoadData.
    if (buyButton && buyPosition1)
      buyButton->transform().SetPosition(buyPosition1->transform().position());
    if (advert && buyPosition2)
      advert->transform().SetPosition(buyPosition2->transform().position());
  } else {
    if (buyButton) buyButton->transform().SetPosition(kOutOfSight);
    if (advert) advert->transform().SetPosition(kOutOfSight);
    return;
  }
  const bool locked = !data->isunlcok;
  if (auto* large = FindObjectOfType<MapViewInfo>()) {
    large->Show(view ? view->sprite() : std::string(), Upper(data->sceneShowName), locked);
  }
  if (locked) {
    UITween::ShowTween(kLockTween);
  } else {
    if (SceneObject* marker = FindObject(kTipMarker); marker && tip) {
      marker->transform().SetPosition(tip->transform().position());
    }
    UITween::HideTween(kLockTween);
  }
}

void SceneButton1::OnClick() {
  if (!data) return;
  // Read before ChooseMap, after which IsChosen is true for any press. With map A chosen, pressing
  // open map B chooses it, and a second press on B goes to the garage; a locked map never gets
  // there this way.
  const bool again = IsChosen() && data->isunlcok;
  ChooseMap(*data);
  NotificationCenter::DefaultCenter().PostNotification(this, kChooseNote);
  if (again) ChangeScene::StartChange(kNextScene, ChangeScene::kMenuSpeed);
}

void SceneButton1::OnBuy() {
  InfoWindowsCtrl::AddInfo(&object(), SceneButton::kUnlockQuestion, "BuyYes");
}

void SceneButton1::BuyYes() {
  if (!data || !PayForMap(*data, object())) return;
  MarkOpen(*data);
  // The reload must follow MarkOpen, as it reads isunlcok to decide on the lock, buy and advert
  // buttons.
  LoadData(data->Key());
  AnnounceOpened(*this);
}

void SceneButton1::OnClickWatchVideo(RewardWatchAdButton& button) {
  if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(button);
}

void SceneButton1::SuccessFullyUpgradeCars() {
  if (!data || data->isunlcok) return;
  MarkOpen(*data);
  LoadData(data->Key());
  AnnounceOpened(*this);
}

void SceneButton1::GoShop() { ChangeScene::StartChange("Shop", ChangeScene::kMenuSpeed); }

void SceneButton1::GoGarage() { ChangeScene::StartChange(kNextScene, ChangeScene::kMenuSpeed); }

// ---- SceneSelect1 ----

void SceneSelect1::Describe(Type<SceneSelect1>& type) {
  type.Field("nowButton", &SceneSelect1::nowButton)
      .Field("info", &SceneSelect1::info)
      .Field("buttons", &SceneSelect1::buttons)
      .Operation("OnBack", &SceneSelect1::OnBack)
      .Operation("OnNext", &SceneSelect1::OnNext)
      .Operation("Sake", &SceneSelect1::Sake)
      .Operation("FreashInfo", &SceneSelect1::FreashInfo);
}

void SceneSelect1::OnStart() {
  const std::vector<std::string> keys = Main::Sington().GetKeysBySchema("SceneData");
  // Buttons and keys pair up by position, and the surplus on either side is ignored: three buttons
  // and five keys load the first three maps.
  for (size_t i = 0; i < buttons.size() && i < keys.size(); ++i) {
    if (buttons[i]) buttons[i]->LoadData(keys[i]);
  }
  NotificationCenter& bus = NotificationCenter::DefaultCenter();
  // Registered before the first post, so that the chosen button's reply with kInfoNote reaches
  // this screen.
  bus.AddObserver(*this, kInfoNote);
  bus.PostNotification(this, kChooseNote);
}

void SceneSelect1::FreashInfo(NotificationCenter::Notification& notification) {
  // The cast yields null for a sender that isn't a SceneButton1, and such a notice, like one
  // without a sender, changes nothing.
  auto* button =
      notification.sender ? dynamic_cast<SceneButton1*>(notification.sender.get()) : nullptr;
  if (!button) return;
  nowButton = button;
  if (info && button->data) info->SetText(button->data->info);
}

void SceneSelect1::OnBack() { ChangeScene::StartChange(kBackScene, ChangeScene::kMenuSpeed); }

void SceneSelect1::OnNext() { ChangeScene::StartChange(kNextScene, ChangeScene::kMenuSpeed); }

void SceneSelect1::Sake() {
  if (!nowButton) return;
  if (auto* pop = nowButton->GetComponent<UnlockAnimate>()) pop->shake();
}

}  // namespace tipper
