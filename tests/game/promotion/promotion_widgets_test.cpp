/*
 * Drives the promotion windows, banners, lists and players in a running engine against a local
 * test server. Tests that need games call Started first, which initialises the client and waits
 * for the banner's icons; the others build their own objects or check plain arithmetic. Results
 * are read from the widgets' public fields, from the requests the server recorded and from the
 * addresses the test device was asked to open. Changes that take time are checked after Frames,
 * for a fixed span, or FramesUntil, for work that depends on the network.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/audio/audio_types.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_module.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/tween/tweens.h"
#include "engine/video/video_player.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/promotion_types.h"
#include "game/promotion/widgets/promot_banner_place.h"
#include "game/promotion/widgets/promot_broadcast.h"
#include "game/promotion/widgets/promot_item.h"
#include "game/promotion/widgets/promot_moregames.h"
#include "game/promotion/widgets/promot_offer_wall_button.h"
#include "game/promotion/widgets/promot_offer_wall_list.h"
#include "game/promotion/widgets/promot_scroll_list.h"
#include "game/promotion/widgets/promot_scroll_list_page.h"
#include "game/promotion/widgets/promot_video_player.h"
#include "game/ui/tweens/loop_animations.h"
#include "game/ui/ui_types.h"
#include "platform/device.h"
#include "promotion_harness.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::PromotionHarness;

// A made-up address. The tests compare opened links with it plus the package name, so they depend
// on the fixture having set it on the Device.
constexpr const char* kStoreWeb = "https://store.example/app?id=";
/// Frames of 1/60 s that cover the two seconds a card must be seen, and a few more.
constexpr int kSeenFrames = 150;
constexpr int kOneSecond = 60;

// The harness is a member, so the engine exists before the constructor body registers types on it
// and is still there when the destructor body runs. Device holds static state such as installed
// packages and opened links. It is reset at both ends so that nothing leaks from one test into
// another.
class PromotionWidgetsTest : public testing::Test {
 protected:
  PromotionWidgetsTest() {
    RegisterCanvasTypes(h.engine().runtime().types());
    RegisterAudioTypes(h.engine().runtime().types());
    RegisterVideoTypes(h.engine().runtime().types());
    RegisterUiTypes(h.engine().runtime().types());
    RegisterPromotionTypes(h.engine().runtime().types());
    InstallCanvas(h.engine());
    InstallTweens(h.engine());
    Device::Reset();
    Device::SetStoreWebAddress(kStoreWeb);
  }
  ~PromotionWidgetsTest() override { Device::Reset(); }

  /// Starts the client and waits until the banner's icons are in.
  PromotSystemManagers& Started() {
    PromotSystemManagers& manager = PromotSystemManagers::Instance();
    manager.Init("US", "en");
    // The wait ends after the harness's time limit even if the icons never come. The check after
    // it turns that into a failure instead of a hang.
    h.FramesUntil([&] { return manager.IsPromotBannerReady(); });
    EXPECT_TRUE(manager.IsPromotBannerReady());
    return manager;
  }
  // A slot can exist without an image, and an image without a texture, so each is tested before
  // the width is read.
  static bool ShowsPicture(const ImageInfo& slot) {
    return slot.image && slot.image->texture() && slot.image->texture()->width() > 0;
  }
  // A plain text search through all bodies received on the path. Callers include the quotes in the
  // text when a longer id must not match.
  bool BodiesMention(const char* path, const std::string& text) const {
    for (const std::string& body : h.server.Bodies(path)) {
      if (body.find(text) != std::string::npos) return true;
    }
    return false;
  }

  PromotionHarness h;
};

TEST_F(PromotionWidgetsTest, BannerShowsAGameReportsItOnceSeenAndOpensItsStorePage) {
  PromotSystemManagers& manager = Started();
  manager.ShowBannerAd(
      PromotBannerShowOptions(PromotBannerPosition::Botton, PromotBannerType::Banner));
  PromotBanner* banner = manager.show().currentPromotBannerItem.get();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->object().name(), "PromotBanner");
  PromotDetailFillItem& card = *banner->detailItem;
  ASSERT_NE(card.gameInfo, nullptr);
  // The id is copied so that the later comparisons do not depend on what the card shows by then.
  const std::string game = card.gameInfo->game_id;
  h.Frames(2);
  EXPECT_TRUE(ShowsPicture(card.imageInfos.at(0)));
  EXPECT_EQ(card.gameName->text(), card.gameInfo->name);
  EXPECT_EQ(card.rating_ValueText->text(), "(4.5)");
  // A resource id is the game's id, a dash and the number of the resource type. Icon is 0, so
  // game0 gives "game0-0"; the video test below expects "game0-4" in the same way.
  EXPECT_EQ(card.resource_ids, std::vector<std::string>{game + "-0"});

  // At the bottom, centred, the preset's 60 % of the reference width.
  const auto& rect = dynamic_cast<const RectTransform&>(card.object().transform());
  EXPECT_EQ(rect.anchorMin(), Vec2(0.5f, 0));
  // 60 % of a reference width of 1280 is 768.
  EXPECT_FLOAT_EQ(rect.sizeDelta().x, 768);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 50);

  // Seen for two seconds, not one: then a display of that game with its icon.
  h.Frames(kOneSecond);
  EXPECT_TRUE(manager.statistics().queuedDisplays().empty());
  EXPECT_EQ(h.server.Hits("/statistic/resource/show"), 0);
  h.FramesUntil([&] { return h.server.Hits("/statistic/resource/show") > 0; });
  EXPECT_TRUE(BodiesMention("/statistic/resource/show", "\"" + game + "-0\""));

  card.SendClickPromotEvent();
  card.OpenPromotItem();
  h.FramesUntil([&] { return h.server.Hits("/statistic/resource/click") > 0; });
  EXPECT_TRUE(BodiesMention("/statistic/resource/click", game));
  EXPECT_EQ(Device::TakeOpenedUrls(),
            std::vector<std::string>{std::string(kStoreWeb) + "com.example." + game});

  // Hiding just deactivates the banner object, which is why the pointer taken earlier can still be
  // used on the next line.
  manager.HideBannerAd();
  EXPECT_FALSE(banner->object().activeSelf());
  EXPECT_FALSE(PromotSystemManagers::IsInShowingBanner());
}

TEST_F(PromotionWidgetsTest, BannerStaysHiddenWhileLockedAndComesBackWhenTheLockerGoes) {
  PromotSystemManagers& manager = Started();
  SceneObject& dialog = SceneObject::Create("Dialog");
  // Locking twice with the same object adds one entry, so a dialog that locks again does not need
  // a second release.
  PromotSystemManagers::LockBanner(dialog);
  PromotSystemManagers::LockBanner(dialog);
  EXPECT_EQ(manager.show().lockBannerItems.size(), 1u);
  // The banner is still created under a lock but stays inactive, so a non-null current banner does
  // not mean that one is visible.
  manager.ShowBannerAd();
  ASSERT_TRUE(manager.show().currentPromotBannerItem);
  EXPECT_FALSE(manager.show().currentPromotBannerItem->object().activeSelf());
  EXPECT_FALSE(PromotSystemManagers::IsInShowingBanner());

  // The lock has no explicit release here. It ends with the object that holds it, and the frame
  // lets the destruction take effect before the lock is read.
  Destroy(dialog);
  h.Frames(1);
  EXPECT_FALSE(manager.CheckIsLockBanner());
  manager.ShowBannerAd();
  EXPECT_TRUE(PromotSystemManagers::IsInShowingBanner());

  // The same options reuse the shown banner; a re-initialisation destroys it.
  PromotBanner* shown = manager.show().currentPromotBannerItem.get();
  manager.ShowBannerAd();
  EXPECT_EQ(manager.show().currentPromotBannerItem.get(), shown);
  // Initialising again drops the banner, so a pointer such as the one above must not be used after
  // this.
  manager.Init(true);
  h.Frames(1);
  EXPECT_FALSE(manager.show().currentPromotBannerItem);
}

TEST_F(PromotionWidgetsTest, APlacedBannerShowsOnceAllowedWhileItsPanelsAreUp) {
  // Placed before the server's flag: nothing is asked for until promotion is on.
  SceneObject& panel = SceneObject::Create("ResultPanel");
  panel.SetActive(false);
  SceneObject& place = SceneObject::Create("Promotion");
  auto& banner = place.AddComponent<PromotBannerPlace>();
  banner.whileShown = {&panel};
  // Instance is called without Init, so the client exists but promotion is not enabled yet.
  PromotSystemManagers& manager = PromotSystemManagers::Instance();
  h.Frames(2);
  EXPECT_FALSE(manager.show().currentPromotBannerItem);
  Started();

  struct Step {
    bool panelUp;
    bool shown;
  };
  // The panel goes up and down twice, which shows that the banner follows its state each time and
  // not just on the first change.
  for (const Step& step :
       {Step{false, false}, Step{true, true}, Step{false, false}, Step{true, true}}) {
    panel.SetActive(step.panelUp);
    h.Frames(2);
    EXPECT_EQ(PromotSystemManagers::IsInShowingBanner(), step.shown) << step.panelUp;
  }
  ASSERT_TRUE(manager.show().currentPromotBannerItem);
  EXPECT_EQ(manager.show().currentPromotBannerItem->nowPosition, PromotBannerPosition::Botton);

  // The panel going with its scene takes the banner away with it.
  Destroy(panel);
  h.Frames(2);
  EXPECT_FALSE(PromotSystemManagers::IsInShowingBanner());
  banner.whileShown.clear();
  h.Frames(1);
  EXPECT_TRUE(PromotSystemManagers::IsInShowingBanner()) << "no panels: while enabled";
  Destroy(place);
  h.Frames(1);
  EXPECT_FALSE(PromotSystemManagers::IsInShowingBanner());
}

TEST_F(PromotionWidgetsTest, InterstitialsShowTheirPicturesAndClose) {
  PromotSystemManagers& manager = Started();
  // Each waits for its own picture: the manager's settings say so.
  EXPECT_EQ(manager.promotInterstitialResourceTypes,
            std::vector<PromotResourceType>{PromotResourceType::InterstitialHouseAd});
  h.FramesUntil([&] {
    return manager.IsPromotInterstitialReady() && manager.IsPromotFullScreenInterstitialReady();
  });
  manager.ShowInterstitialAds();
  manager.ShowFullScreenInterstitialAds();
  // Windows and expected picture types are matched by index, so the two arrays must keep the same
  // order.
  PromotItem* windows[] = {manager.show().currentPromotInterstital.get(),
                           manager.show().currentPromotFullScreenInterstital.get()};
  const PromotResourceType pictures[] = {PromotResourceType::InterstitialHouseAd,
                                         PromotResourceType::FullScreenHouseAd};
  h.FramesUntil([&] {
    for (PromotItem* window : windows) {
      // Slot 1 is the one checked for the large picture. A window that was not created returns
      // false here, so the wait runs out and the assertion below reports it.
      if (!window || !ShowsPicture(window->detailItem->imageInfos.at(1))) return false;
    }
    return true;
  });
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(windows[i], nullptr);
    PromotDetailFillItem& card = *windows[i]->detailItem;
    // Only the first game is marked for interstitials.
    EXPECT_EQ(card.gameInfo->game_id, "game0");
    EXPECT_EQ(card.imageInfos.at(1).resourceType, pictures[i]);
    EXPECT_TRUE(ShowsPicture(card.imageInfos.at(1)));
    // Close is sent by name, so it must be registered as a message on the window's components. The
    // window is inactive as soon as the call returns, with no frame in between.
    windows[i]->object().SendMessage("Close");
    EXPECT_FALSE(windows[i]->object().activeSelf());
  }
}

TEST_F(PromotionWidgetsTest,
       APlacedVideoSlotShowsTheGameWhoseVideoIsInAndClearsWhenPromotionStops) {
  // A slot placed in a scene: its root shows only while a game's video is in.
  SceneObject& slot = SceneObject::Create("VideoSlot");
  SceneObject& root = SceneObject::Create("Root", &slot);
  auto& card = SceneObject::Create("Card", &root).AddComponent<PromotDetailFillItem>();
  card.videoInfos.emplace_back();
  std::vector<std::string> announced;
  // The listener is added before the client starts, so that the first file announced is recorded
  // as well.
  card.videoInfos[0].stateChangeEvent.AddListener(
      [&](const std::string& path) { announced.push_back(path); });
  auto& item = slot.AddComponent<PromotVideo>();
  item.itemRoot = &root;
  item.detailItem = &card;
  item.updateTimeInterval = 1;  // a shown game is checked again each second
  h.Frames(kOneSecond);
  EXPECT_FALSE(root.activeSelf()) << "no promotion yet";
  EXPECT_TRUE(item.waitToShow);

  PromotSystemManagers& manager = Started();
  // Both conditions are needed, since the slot leaving its waiting state does not by itself show
  // that a file path has been announced.
  h.FramesUntil(
      [&] { return !item.waitToShow && !announced.empty() && !announced.back().empty(); });
  EXPECT_TRUE(root.activeSelf());
  ASSERT_NE(card.gameInfo, nullptr);
  // Only the game marked for interstitials is a video candidate.
  EXPECT_EQ(card.gameInfo->game_id, "game0");
  ASSERT_FALSE(announced.empty());
  // The cached file's name starts with the number of the resource type, followed by the resource
  // id: 4 for a short video, then "game0-4".
  EXPECT_NE(announced.back().find("4_game0-4"), std::string::npos) << announced.back();
  EXPECT_EQ(card.resource_ids, std::vector<std::string>{"game0-4"});
  // Seen at once (no check points): one display of the video.
  h.FramesUntil([&] { return h.server.Hits("/statistic/resource/show") > 0; });
  EXPECT_TRUE(BodiesMention("/statistic/resource/show", "\"game0-4\""));

  // The server turning promotion off empties the slot at its next check.
  h.server.Stop();
  manager.Init(true);
  h.Frames(kOneSecond + 2);
  EXPECT_TRUE(item.waitToShow);
  EXPECT_FALSE(root.activeSelf());
  EXPECT_EQ(card.gameInfo, nullptr);
  EXPECT_EQ(announced.back(), "") << "the cleared slot announces no file";
}

TEST_F(PromotionWidgetsTest, ClearedCardsAndMissingTemplatesDoNothing) {
  PromotSystemManagers& manager = Started();
  manager.ShowBannerAd();
  PromotDetailFillItem& card = *manager.show().currentPromotBannerItem->detailItem;
  // Clearing the card leaves it without a game, so each of the three calls that follow must do
  // nothing instead of reading one.
  card.ClearInfo();
  card.SendClickPromotEvent();
  card.OpenPromotItem();
  card.SendDisplayedPromotEvent(true);
  // 150 frames are 2.5 seconds, past the time after which a filled card would be reported as seen.
  h.Frames(kSeenFrames);
  EXPECT_TRUE(manager.statistics().queuedClicks().empty());
  EXPECT_TRUE(manager.statistics().queuedDisplays().empty());
  EXPECT_EQ(h.server.Hits("/statistic/resource/click"), 0);
  EXPECT_EQ(h.server.Hits("/statistic/resource/show"), 0);
  EXPECT_TRUE(Device::TakeOpenedUrls().empty());

  LogCapture log;
  // An empty reference with an unknown template name gives null and a log line, so callers have to
  // check the result before they use the window.
  Ref<PromotInterstital> none;
  EXPECT_EQ(PromotItem::CheckAndCreate(none, true, "NoSuchWindow"), nullptr);
  EXPECT_TRUE(log.Contains("Can't find target item:(NoSuchWindow). (no such template)"));
}

TEST_F(PromotionWidgetsTest, PicksAvoidTheShownGameAndGroupsShareTheirTypes) {
  PromotSystemManagers& manager = Started();
  const GameList& games = manager.lists().promotGames;
  ASSERT_GE(games.size(), 2u);
  const GameList two{games[0], games[1]};
  // The fixed seed makes the draws repeatable. A picker that ignored the shown game would pass all
  // twenty draws with a chance of about one in a million.
  Random random(7);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(PromotReadyLists::GetRandomGamsInfo(two, games[0].get(), random), games[1]);
  }
  // Avoiding the shown game is a preference, not a rule: if it is the sole candidate it is
  // returned again. Just an empty list gives null.
  EXPECT_EQ(PromotReadyLists::GetRandomGamsInfo({games[0]}, games[0].get(), random), games[0]);
  EXPECT_EQ(PromotReadyLists::GetRandomGamsInfo({}, nullptr, random), nullptr);

  std::vector<PromotResourceType> a{PromotResourceType::ShortVideo, PromotResourceType::Icon};
  std::vector<PromotResourceType> b{PromotResourceType::Icon, PromotResourceType::ShortVideo};
  // The types identify a group whatever their order. The call puts the caller's own vector in
  // order to do so, which is why a and b, different at first, are equal afterwards.
  PromotResourceReadyInfo* first = manager.ready().ChechAndGetPromotGameReadyInfo(a);
  EXPECT_EQ(manager.ready().ChechAndGetPromotGameReadyInfo(b), first);
  EXPECT_EQ(a, b);

  // With no required types a slot is ready as soon as it has candidates.
  manager.promotInterstitialResourceTypes.clear();
  // The games already found ready are cleared too, so that the answer below cannot come from an
  // earlier check.
  manager.ready().promotInterstitialResourceReadyGames.clear();
  EXPECT_TRUE(manager.IsPromotInterstitialReady());
  // Counting ready games asks for every icon, so the count is reached.
  h.FramesUntil([&] { return manager.IsPromotResourceReady(3, {PromotResourceType::Icon}); });
  EXPECT_TRUE(manager.IsPromotResourceReady(3, {PromotResourceType::Icon}));
  // The question is whether at least that many games are ready: the same state answers yes to 3
  // and no to 4.
  EXPECT_FALSE(manager.IsPromotResourceReady(4, {PromotResourceType::Icon}));
}

TEST_F(PromotionWidgetsTest, InstalledGamesLeaveEverySlot) {
  PromotSystemManagers& manager = Started();
  ASSERT_TRUE(manager.GetPromotBannerInfo(true, nullptr));
  const std::string gone = manager.lists().promotGames.front()->game_id;
  // The package name is built as the server's test games use it, "com.example." and the id.
  // Marking it installed changes no list by itself; the next call does the removal.
  Device::SetPackageInstalled("com.example." + gone, true);
  manager.CheckAndRemoveInstallGames();
  for (const GameList* list :
       {&manager.lists().promotGames, &manager.lists().promotInterstitialGames,
        &manager.ready().promotBannerResourceReadyGames}) {
    // FindGameInfoListIndex answers -1 when the id is not in the list. The ready list is checked
    // too, since a game left there could still be offered to the banner.
    EXPECT_EQ(PromotSystemManagers::FindGameInfoListIndex(*list, gone), -1);
  }
  EXPECT_FALSE(manager.lists().promotGames.empty());
}

}  // namespace
}  // namespace tipper

namespace tipper {
namespace {

TEST(PromotScrollListSizes, ContentAndPlaceholderArithmetic) {
  // Five elements of 200, four gaps of 10 and a padding of 40: 1000 + 40 + 40 = 1080.
  EXPECT_FLOAT_EQ(PromotScrollList::GetMinLayoutSize(5, 200, 10, 40), 1080);
  struct Count {
    float layout, element, space, padding;
    int expected;
  };
  // Three elements need 620 of the 700 and a fourth would need 830, so the count is 3. The result
  // never drops below 1, not even when a single element does not fit or all sizes are 0.
  for (const Count& c :
       {Count{700, 200, 10, 0, 3}, Count{150, 200, 10, 0, 1}, Count{0, 0, 0, 0, 1}}) {
    EXPECT_EQ(PromotScrollList::GetMaxElementCount(c.layout, c.element, c.space, c.padding, false),
              c.expected)
        << c.layout;
  }
  float size = 1080;
  // The size is passed by reference and raised to the view's. The missing 1500 - 1080 = 420 makes
  // two placeholders of 210.
  EXPECT_EQ(PromotScrollList::CaculateEmptySpaceElement(true, 5, 1, size, 1500, 210), 2);
  EXPECT_FLOAT_EQ(size, 1500);
  // A grid of three a row with seven games: whole rows, the last one completed.
  size = 700;
  // Seven games fill two rows and one place of a third, so two placeholders complete that row. The
  // missing 300 is 1.43 rows of 210, rounded up to 2 rows of three, which gives 8 in all.
  EXPECT_EQ(PromotScrollList::CaculateEmptySpaceElement(true, 7, 3, size, 1000, 210), 2 * 3 + 2);
  size = 700;
  // With placeholders off none are counted, yet the size still grows to the view's 1000.
  EXPECT_EQ(PromotScrollList::CaculateEmptySpaceElement(false, 7, 3, size, 1000, 210), 0);
  EXPECT_FLOAT_EQ(size, 1000);
}

TEST_F(PromotionWidgetsTest, MoreGamesWindowListsBothKindsPageByPageAndSlidesBetweenTabs) {
  PromotSystemManagers& manager = Started();
  ASSERT_TRUE(manager.OpenPromotMoreGames(false));
  PromotMoregames* window = manager.show().currentPromotMoregames.get();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->taps.size(), 2u);
  auto* picks = window->taps[0].scrollList.get();
  auto* all = dynamic_cast<PromotScrollList_UnPromotGames*>(window->taps[1].scrollList.get());
  ASSERT_TRUE(picks && all);
  // The list keeps only games that pay a reward: the last of each page does not.
  all->cullEmptyOfferWallReward = true;
  h.FramesUntil([&] { return picks->infos.size() == 3; });
  EXPECT_EQ(picks->infos.size(), 3u);
  EXPECT_EQ(picks->items.at(0)->gameInfo, picks->infos.at(0));

  // The second tab slides in from the right while the first leaves to the left.
  window->OnTapClick(window->taps[1].tapButton.get());
  EXPECT_EQ(window->currentTap.tapWindow, window->taps[1].tapWindow);
  h.Frames(60);
  EXPECT_EQ(window->taps[1].tapWindow->anchoredPosition(),
            window->centerShowTransform->anchoredPosition());
  EXPECT_FALSE(window->taps[0].tapWindow->object().activeSelf());
  // A hidden page asks for its games once it is shown.
  h.FramesUntil([&] { return all->infos.size() == 3; });
  EXPECT_EQ(all->infos.size(), 3u);

  // Pages until the end, which shows the all-loaded mark.
  while (!all->hasLoadAllContent) {
    const size_t before = all->infos.size();
    all->LoadNextPage();
    h.FramesUntil([&] { return all->infos.size() > before || all->hasLoadAllContent; });
    // Without progress in one wait the loop stops, so a server that no longer answers fails the
    // check below instead of keeping the loop going.
    if (all->infos.size() == before && !all->hasLoadAllContent) break;
  }
  EXPECT_TRUE(all->hasLoadAllContent);
  // The culled games still count where the next page starts: none repeats.
  std::vector<std::string> ids;
  // Three games per page are kept, although the server sends more. If the next page started after
  // the kept ones, a game at the page border would come twice or be asked for again.
  for (const GamePtr& game : all->infos) ids.push_back(game->game_id);
  EXPECT_EQ(ids, (std::vector<std::string>{"page1-0", "page1-1", "page1-2", "page2-0", "page2-1",
                                           "page2-2"}));
  ASSERT_EQ(all->hasLoadAllContentFlags.size(), 1u);
  // The two marks swap: once everything is loaded, the one that invites dragging for more is
  // hidden.
  EXPECT_TRUE(all->hasLoadAllContentFlags[0]->activeSelf());
  EXPECT_FALSE(all->dragToLoadMoreContentFlags[0]->activeSelf());

  window->Close();
  h.Frames(1);
  EXPECT_FALSE(manager.show().currentPromotMoregames);
}

TEST_F(PromotionWidgetsTest, AListAddedByAMakerFindsItsPartsAndScrollsByWholeViews) {
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  SceneObject& listObject = SceneObject::Create("List", &canvas);
  listObject.AddComponent<RectTransform>();
  SceneObject& view = SceneObject::Create("View", &listObject);
  view.AddComponent<RectTransform>().SetSizeDelta({300, 400});
  SceneObject& content = SceneObject::Create("Content", &view);
  auto& contentRect = content.AddComponent<RectTransform>();
  // The content is stretched across the view and hangs from its top edge, so its 1000 units of
  // height reach down past the view's 400.
  contentRect.SetAnchorMin({0, 1});
  contentRect.SetAnchorMax({1, 1});
  contentRect.SetPivot({0.5f, 1});
  contentRect.SetSizeDelta({0, 1000});
  SceneObject& items = SceneObject::Create("Items", &content);
  items.AddComponent<RectTransform>();
  auto& layout = items.AddComponent<VerticalLayoutGroup>();
  SceneObject& barObject = SceneObject::Create("Bar", &listObject);
  barObject.AddComponent<RectTransform>();
  auto& bar = barObject.AddComponent<Scrollbar>();
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.content = &contentRect;
  scroll.horizontal = false;
  scroll.verticalScrollbar = &bar;

  // The list is added while inactive so that OnReset can look up its parts before it starts
  // working. None of the three references checked below is assigned by hand.
  listObject.SetActive(false);
  auto& list = listObject.AddComponent<PromotScrollList>();
  static_cast<Component&>(list).OnReset();
  EXPECT_EQ(list.scrollView.get(), &scroll);
  EXPECT_EQ(list.itemParent.get(), items.GetComponent<RectTransform>());
  EXPECT_EQ(list.layoutGroup.get(), &layout);
  listObject.SetActive(true);
  h.Frames(2);
  // The handle covers the visible share of the content: 400 of 1000.
  ASSERT_NEAR(bar.size(), 0.4f, 1e-3f);
  ASSERT_NEAR(bar.value(), 1.0f, 1e-3f) << "a vertical list starts at its top";

  // The lambdas capture nothing, so they fit a plain function pointer, and the list to scroll is
  // passed in.
  struct Step {
    void (*scroll)(PromotScrollList&);
    float value;
  };
  // A page is one view's height of the 600 that can scroll: 400 / 600 of the bar.
  for (const Step& step : {Step{[](PromotScrollList& l) { l.ScrollPageOffset(1); }, 1 / 3.0f},
                           Step{[](PromotScrollList& l) { l.ScrollPageOffset(1); }, 0},
                           Step{[](PromotScrollList& l) { l.ScrollToStart(); }, 1},
                           Step{[](PromotScrollList& l) { l.ScrollToEnd(); }, 0},
                           Step{[](PromotScrollList& l) { l.ScrollToPosition(0.5f); }, 0.5f}}) {
    step.scroll(list);
    // 32 frames, a little over half a second, give the animated scroll time to arrive before the
    // bar is read.
    h.Frames(kOneSecond / 2 + 2);
    EXPECT_NEAR(bar.value(), step.value, 1e-3f);
  }
}

}  // namespace
}  // namespace tipper

namespace tipper {
namespace {

TEST(PromotVideoAspectAdjustTest, SixRules) {
  struct Case {
    AspectAdjustType type;
    Vec2 area, source, size;
  };
  // The source is twice as wide as it is high. Fitted inside 400 by 300 it becomes 400 by 200,
  // outside 600 by 300, and the rule between them takes the mean, 500 by 250. NoScaling answers
  // with the area, not with the source's size. In the row for 1280 by 720 the height 300 * 720 /
  // 1280 = 168.75 is rounded to 169. A source of no size gives no size, which avoids a division by
  // zero.
  const Case cases[] = {
      {AspectAdjustType::NoScaling, {400, 300}, {800, 400}, {400, 300}},
      {AspectAdjustType::FitVertically, {400, 300}, {800, 400}, {600, 300}},
      {AspectAdjustType::FitHorizontally, {400, 300}, {800, 400}, {400, 200}},
      {AspectAdjustType::FitInside, {400, 300}, {800, 400}, {400, 200}},
      {AspectAdjustType::FitOutside, {400, 300}, {800, 400}, {600, 300}},
      {AspectAdjustType::FitBetweenInsideAndOutSide, {400, 300}, {800, 400}, {500, 250}},
      {AspectAdjustType::FitInside, {300, 200}, {1280, 720}, {300, 169}},
      {AspectAdjustType::FitInside, {300, 200}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PromotVideoAspectAdjust::FitSize(c.type, c.area, c.source), c.size)
        << static_cast<int>(c.type) << " " << c.source.x;
  }
}

TEST_F(PromotionWidgetsTest, VideosAreCopiedOnceRefreshedWhenChangedAndTrimmed) {
  namespace fs = std::filesystem;
  const fs::path origin = h.folder.path() / "4_clip.mp4";
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the player copies it.
  std::ofstream(origin, std::ios::binary) << "first";
  const std::string copy = PromotVideoPlayer::CheckCopyVideoFile(origin.string());
  EXPECT_NE(copy, origin.string());
  EXPECT_EQ(copy, PromotVideoPlayer::GetInnerCacheFilePath(origin.string()));
  EXPECT_TRUE(fs::exists(copy));
  // A changed origin is copied again, not trusted from the old copy.
  std::ofstream(origin, std::ios::binary) << "second, longer";
  EXPECT_EQ(PromotVideoPlayer::CheckCopyVideoFile(origin.string()), copy);
  std::ifstream in(copy, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "second, longer");
  // Missing files and empty paths are answered as they are.
  EXPECT_EQ(PromotVideoPlayer::CheckCopyVideoFile(""), "");
  EXPECT_EQ(PromotVideoPlayer::CheckCopyVideoFile("/no/such/4_x.mp4"), "/no/such/4_x.mp4");

  for (int i = 0; i < 4; ++i) {
    const fs::path more = h.folder.path() / ("4_more" + std::to_string(i) + ".mp4");
    std::ofstream(more, std::ios::binary) << i;
    PromotVideoPlayer::CheckCopyVideoFile(more.string());
  }
  // Five copies exist by now, the clip and these four, and the limit of 2 leaves two. Which ones
  // stay is not checked, so the order of removal is not fixed by this test.
  PromotVideoPlayer::TrimInnerCache(2);
  int left = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(copy).parent_path())) {
    left += entry.path().filename().string().starts_with("4_") ? 1 : 0;
  }
  EXPECT_EQ(left, 2);
}

TEST_F(PromotionWidgetsTest, AnIdlePlayerShowsItsOwnPictureOrBlack) {
  struct Case {
    const char* picture;
    int width;
  };
  // No picture name gives the black texture and an existing one its own width of 96. A name that
  // cannot be loaded gives a texture one pixel wide, so the screen is never left without one.
  for (const Case& c : {Case{"", VideoPlayer::BlackTexture()->width()},
                        Case{"ui/widgets/sparkle_0.png", 96}, Case{"no/such.png", 1}}) {
    SceneObject& slot = SceneObject::Create("Slot");
    auto& player = slot.AddComponent<PromotVideoPlayer>();
    player.videoRawImage = &SceneObject::Create("Screen", &slot).AddComponent<RawImage>();
    player.empty_VideoTexture = c.picture;
    h.Frames(1);
    ASSERT_TRUE(player.videoRawImage->texture()) << c.picture;
    EXPECT_EQ(player.videoRawImage->texture()->width(), c.width) << c.picture;
    Destroy(slot);
  }
}

TEST_F(PromotionWidgetsTest, FullScreenWindowPlaysTheGamesVideo) {
  PromotSystemManagers& manager = Started();
  h.FramesUntil([&] { return manager.IsPromotFullScreenInterstitialReady(); });
  manager.ShowFullScreenInterstitialAds();
  PromotFullScreenInterstital* window = manager.show().currentPromotFullScreenInterstital.get();
  ASSERT_NE(window, nullptr);
  auto* player = window->object().GetComponentInChildren<PromotVideoPlayer>();
  ASSERT_NE(player, nullptr);
  // Being ready to show does not mean that playback has begun, so the player is given frames to
  // open the file.
  h.FramesUntil([&] { return player->isPlaying(); });
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NE(player->videoFilePath.find("4_"), std::string::npos);
  EXPECT_TRUE(player->playerState.at(0)->availableItems.at(0)->activeSelf());

  // A dark face over the slot fades away as a video starts, so the first
  // black frames never flash; each new start brings it back.
  ColorAnimation* face = player->loadFaceAnimation.get();
  ASSERT_NE(face, nullptr);
  ASSERT_NE(face->item.get(), nullptr);
  h.Frames(2 * kOneSecond);
  EXPECT_EQ(face->item->alpha(), 0.0f);
  const std::string path = player->videoFilePath;
  // The path is emptied before the same one is set again. The face must be fully dark as soon as
  // the second call returns, before any frame could show through.
  player->SetVideoFilePath("");
  player->SetVideoFilePath(path);
  EXPECT_EQ(face->item->alpha(), 1.0f);
  // Half a second in, the face must be partly faded, and a second later it must be gone. The fade
  // therefore has to last more than 0.5 and at most 1.5 seconds, and a change of its length
  // outside that range fails here.
  h.Frames(kOneSecond / 2);
  EXPECT_GT(face->item->alpha(), 0.0f);
  EXPECT_LT(face->item->alpha(), 1.0f);
  h.Frames(kOneSecond);
  EXPECT_EQ(face->item->alpha(), 0.0f);
  EXPECT_TRUE(player->isPlaying());
}

}  // namespace
}  // namespace tipper

namespace tipper {
namespace {

TEST_F(PromotionWidgetsTest, BroadcastBannerRotatesReportsOpensLinksAndClosesForItsKinds) {
  Started();
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject* made = h.engine().templates().Instantiate("promotion/PromotBroadcast", &canvas);
  // A second banner from the same template, never clicked or closed itself, shows later on that
  // closing reaches other banners.
  SceneObject* twin = h.engine().templates().Instantiate("promotion/PromotBroadcast", &canvas);
  ASSERT_TRUE(made && twin);
  auto& banner = *made->GetComponent<PromotBroadcast>();
  // Changed every second, so that the move from b1 to b2 comes well within the wait.
  banner.updateTimeInterval = 1;
  h.FramesUntil([&] { return banner.broadcastInfo != nullptr; });
  ASSERT_NE(banner.broadcastInfo, nullptr);
  EXPECT_EQ(banner.broadcastInfo->id, "b1");  // sorted first
  EXPECT_TRUE(banner.itemRoot->activeSelf());
  EXPECT_EQ(banner.m_textInfo->text(), "New track!");
  // The close button waits for its delay; a countdown shows meanwhile.
  EXPECT_FALSE(banner.closeButton->object().activeSelf());
  EXPECT_TRUE(banner.closeDelayRoot->activeSelf());
  banner.OnClickBroadcast();  // no link: nothing opens, nothing is reported
  EXPECT_TRUE(Device::TakeOpenedUrls().empty());

  h.FramesUntil([&] { return banner.broadcastInfo && banner.broadcastInfo->id == "b2"; });
  ASSERT_EQ(banner.broadcastInfo->id, "b2");
  // The interval of 0 stops the rotation; otherwise the banner could move on before the click, and
  // the opened link would be that of another broadcast.
  banner.updateTimeInterval = 0;  // stays on b2 from here
  h.FramesUntil([&] { return h.server.Hits("/statistic/game/broadcast/show") >= 3; });
  EXPECT_TRUE(ShowsPicture(banner.imageInfos.at(0)));
  banner.OnClickBroadcast();
  EXPECT_EQ(Device::TakeOpenedUrls(), std::vector<std::string>{"https://example.com/news"});
  h.FramesUntil([&] { return h.server.Hits("/statistic/game/inneratclick") >= 1; });
  EXPECT_GE(h.server.Hits("/statistic/game/inneratclick"), 1);

  // Closing one hides every banner of the same kinds.
  banner.OnCloseClick();
  // The closing is checked on both banners after two frames, so the twin has had updates in which
  // to follow.
  h.Frames(2);
  EXPECT_FALSE(banner.itemRoot->activeSelf());
  EXPECT_FALSE(twin->GetComponent<PromotBroadcast>()->itemRoot->activeSelf());
}

}  // namespace
}  // namespace tipper

namespace tipper {
namespace {

TEST(PromotOfferWallValues, RewardAmounts) {
  struct Case {
    const char* amount;
    const char* task;
    int value;
    bool wallGame;
  };
  // Text that is empty or no number counts as 0. A game belongs on the wall when its amount is not
  // 0 and its description is not empty: -5 passes, while 150 without a description keeps its value
  // but is left out.
  for (const Case& c : {Case{"150", "coins", 150, true}, Case{"0", "coins", 0, false},
                        Case{"", "coins", 0, false}, Case{"lots", "coins", 0, false},
                        Case{"-5", "coins", -5, true}, Case{"150", "", 150, false}}) {
    PromotResponseGameInfo game;
    game.gtoken = c.amount;
    game.gtoken_desc = c.task;
    EXPECT_EQ(PromotOfferWallList::GetOfferWallRewardValue(game, false), c.value) << c.amount;
    EXPECT_EQ(PromotOfferWallList::CheckAllowOfferWall(game), c.wallGame) << c.amount;
  }
}

TEST_F(PromotionWidgetsTest, OfferWallRemembersClicksOnceAndPaysInstallsInOneClaim) {
  PromotSystemManagers& manager = Started();
  SceneObject& relay = SceneObject::Create("Relay");
  // The trailing underscore is needed because register is a reserved word. The component has to
  // exist before the wall is used: without it there is nobody to receive a reward.
  auto& register_ = relay.AddComponent<PromotOfferWallRewardRegister>();
  std::vector<int> paid;
  register_.OnOfferWallRewardEvent.AddListener([&](int value) { paid.push_back(value); });
  EXPECT_TRUE(PromotOfferWallList::CheckAllowOfferWallButton());
  PromotOfferWallList::ShowOfferWall();
  PromotOfferWallList* wall = PromotOfferWallList::Instance();
  ASSERT_NE(wall, nullptr);
  EXPECT_TRUE(wall->IsInShowing());

  const GamePtr a = manager.lists().promotGames.at(0), b = manager.lists().promotGames.at(1);
  PromotOfferWallList::AddOfferWallItem(*a, true);
  // The second click on the same game is ignored, and so is the call with false, so two entries
  // remain out of four calls.
  PromotOfferWallList::AddOfferWallItem(*a, true);
  PromotOfferWallList::AddOfferWallItem(*b, true);
  PromotOfferWallList::AddOfferWallItem(*b, false);  // not a wall card
  ASSERT_EQ(PromotOfferWallList::offerWallClickHistory().size(), 2u);
  // The history is saved as text at once, with the reward and the address stored next to the id.
  // The exact text is compared, so renaming or reordering a field shows up here, where it would
  // matter for histories already saved.
  EXPECT_EQ(
      h.prefs.GetString(PromotOfferWallList::kClickHistoryKey),
      R"([{"gameId":"game0","rewardValue":20,"gameUrl":"market://details?id=com.example.game0"},)"
      R"({"gameId":"game1","rewardValue":20,"gameUrl":"market://details?id=com.example.game1"}])");

  // Nothing installed: a claim changes nothing.
  PromotOfferWallList::TryClaimOfferWallReward();
  EXPECT_TRUE(paid.empty());
  Device::SetPackageInstalled("com.example.game0", true);
  Device::SetPackageInstalled("com.example.game1", true);
  EXPECT_TRUE(PromotOfferWallList::CheckNeedClaimReward(true));
  PromotOfferWallList::TryClaimOfferWallReward();
  // The listener is called once with the sum, 20 + 20 = 40, and not once per game.
  EXPECT_EQ(paid, std::vector<int>{40});
  // Paid games move from the click history to the reward history. That is what keeps them from
  // being paid again, and the check for unclaimed rewards then answers no.
  EXPECT_TRUE(PromotOfferWallList::offerWallClickHistory().empty());
  EXPECT_EQ(PromotOfferWallList::offerWallRewardHistory().size(), 2u);
  EXPECT_EQ(PromotSystemManagers::FindGameInfoListIndex(manager.lists().promotGames, "game0"), -1);
  EXPECT_FALSE(PromotOfferWallList::CheckNeedClaimReward(true));

  // Without a relay nothing can be claimed.
  Destroy(relay);
  h.Frames(1);
  EXPECT_FALSE(PromotOfferWallList::CheckHasAddRewardEvent(false));
  wall->Close();
}

}  // namespace
}  // namespace tipper

namespace tipper {
namespace {

TEST_F(PromotionWidgetsTest, PagedListTurnsByDragAndFlickAndSettlesOnItsPage) {
  SceneObject& view = SceneObject::Create("View");
  SceneObject& content = SceneObject::Create("Content");
  auto& contentRect = content.AddComponent<RectTransform>();
  content.SetParent(&view, false);
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.content = &contentRect;
  scroll.vertical = false;
  auto& pager = view.AddComponent<PromotScrollListPageSelect>();
  pager._scrollView = &scroll;
  // The offset is negative because the content moves left as the pages go up: page 1 rests at -600
  // and page 2 at -1200.
  pager.pageOffset = -600;
  // Five pages are numbered 0 to 4.
  pager.SetMaxPage(5);
  h.Frames(1);
  EXPECT_FALSE(scroll.inertia);  // switched off: pages settle by themselves

  struct Round {
    float value;
    int page;
  };
  // The page is the position divided by the offset, rounded to the nearest. -320 gives 0.53 and so
  // page 1. Exact halves go to the even page: -300 is 0.5 and gives 0, while -900 is 1.5 and gives
  // 2.
  for (const Round& r : {Round{-320, 1}, Round{-300, 0}, Round{-900, 2}, Round{-40, 0}}) {
    EXPECT_EQ(pager.GetPageOffset(r.value), r.page) << r.value;
  }
  PointerEventData event;
  pager.OnDrag(event);
  // The drag event carries no movement, so the content is moved by hand between OnDrag and
  // OnEndDrag, as a finger would do it.
  contentRect.SetAnchoredPosition({-320, 0});
  h.Frames(1);
  EXPECT_EQ(pager.nowPage(), 1);
  pager.OnEndDrag(event);
  // Two seconds for the content to glide from -320 to page 1 at -600. The tolerance allows for a
  // motion that comes close without landing on the exact value.
  h.Frames(120);
  EXPECT_NEAR(pager.nowValue(), -600, 0.2f);

  // A short quick drag turns one page.
  pager.OnDrag(event);
  // Just 40 past page 1, which rounding alone would leave on that page (640 / 600 = 1.07). The
  // drag lasts two frames, and its speed is what turns the page to 2.
  contentRect.SetAnchoredPosition({-640, 0});
  h.Frames(2);
  pager.OnEndDrag(event);
  EXPECT_EQ(pager.nowPage(), 2);
  // Ten steps from page 2 stop at the last page, 4.
  pager.PageStep(10);
  EXPECT_EQ(pager.nowPage(), 4);
  // No items still make one page, and the current page, now out of range, falls back to 0.
  pager.SetMaxPageForCount(0);
  EXPECT_EQ(pager.maxPage(), 1);
  EXPECT_EQ(pager.nowPage(), 0);
}

}  // namespace
}  // namespace tipper
