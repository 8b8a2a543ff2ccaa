/*
 * Checks that an unlock offer answers for the item it was opened with, whatever its asker shows
 * later. Offer builds the panel, its scale tween and a list cell; Open hands the panel the cell,
 * two operation names and the item. Buying or finishing the advert then calls the matching
 * operation on the cell with that item as its argument. The other test covers an asker that has
 * been destroyed and an offer without a watch operation.
 */
#include "game/services/watch_ad_to_unlock_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/ui/tweens/ui_tween.h"
#include "services_harness.h"

namespace tipper {
namespace {

using testing_support::ServicesGame;

/// A recycled list cell: it shows one item now and another after a scroll,
/// and records which item each answer named.
class OfferCell : public Component {
 public:
  static void Describe(Type<OfferCell>& type) {
    // The panel finds its answers by these names, so they must equal the strings Open passes.
    type.Operation("BuyYes", &OfferCell::BuyYes).Operation("WatchBuyOk", &OfferCell::WatchBuyOk);
  }
  void BuyYes(std::string item) { answers.push_back("buy " + item); }
  void WatchBuyOk(std::string item) { answers.push_back("watch " + item); }

  std::string shownItem;
  std::vector<std::string> answers;
};

// Registers the cell type and wires the panel with the tween that shows it. The panel's scale
// tells its state: 1 is open, 0 is closed.
struct Offer {
  explicit Offer(ServicesGame& game) {
    game.app().engine().runtime().types().Register<OfferCell>("OfferCell");
    SceneObject& panelObject = SceneObject::Create("Offer");
    panel = &panelObject.AddComponent<WatchAdToUnlockItem>();
    auto& tween = panelObject.AddComponent<UITween>();
    // The panel's tween goes by this name, so it must be the panel's own constant.
    tween.tweenName = WatchAdToUnlockItem::kTweenName;
    tween.tweenType = UITweenType::uiScale;
    tween.showTargetScale = Vec3(1, 1, 1);
    cell = &SceneObject::Create("Cell").AddComponent<OfferCell>();
  }
  void Open(const std::string& item) {
    // The item goes two ways: into the cell, which may change it later, and into the panel as the
    // answer's argument.
    cell->shownItem = item;
    WatchAdToUnlockItem::AddInfo(cell->object(), "Do you wanna unlock this PAINT?", "300", "BuyYes",
                                 "WatchBuyOk", item);
  }
  float scale() const { return panel->transform().localScale().x; }

  WatchAdToUnlockItem* panel = nullptr;
  OfferCell* cell = nullptr;
};

TEST(UnlockOfferTest, TheAnswerNamesTheOfferedItemEvenAfterTheCellIsReused) {
  ServicesGame game;
  Offer offer(game);
  game.Frames(1);
  offer.Open("paint3");
  EXPECT_EQ(offer.scale(), 1);
  offer.cell->shownItem = "paint7";  // scrolled: the cell now shows another item
  // The cell shows "paint7" by now, yet the recorded answer is "buy paint3".
  offer.panel->OnBuy();
  EXPECT_EQ(offer.scale(), 0);

  offer.Open("wheel2");
  EXPECT_EQ(offer.scale(), 1);
  offer.cell->shownItem = "wheel5";
  // This runs many frames with the offer open and the cell already reused, so the item must
  // outlast the wait for the advert as well.
  game.UntilRewardReady();
  offer.panel->OnWatchAd();
  game.WatchCardToTheEnd();
  EXPECT_EQ(offer.cell->answers, (std::vector<std::string>{"buy paint3", "watch wheel2"}));
  EXPECT_EQ(offer.scale(), 0);
}

TEST(UnlockOfferTest, AGoneAskerIsAbsentAndAnEmptyWatchMethodDoesNothing) {
  ServicesGame game;
  Offer offer(game);
  game.Frames(1);
  offer.Open("paint3");
  Destroy(offer.cell->object());
  game.Frames(1);
  // Taken just before the tap. An equal count afterwards shows that answering a destroyed asker
  // raised no exception for the runtime to catch.
  int caught = game.app().engine().runtime().caughtCount();
  offer.panel->OnBuy();
  EXPECT_EQ(game.app().engine().runtime().caughtCount(), caught);

  auto& other = SceneObject::Create("Other").AddComponent<OfferCell>();
  WatchAdToUnlockItem::AddInfo(other.object(), "Do you wanna unlock this TYRE?", "200", "BuyYes",
                               "");
  // A video is made ready first, so the absence of a card is due to the empty operation name and
  // not to a lack of adverts.
  game.UntilRewardReady();
  offer.panel->OnWatchAd();
  EXPECT_EQ(game.adverts().card().kind, AdvertCardState::Kind::kNone);
  offer.panel->OnBuy();
  // The watch tap left the offer usable and sent nothing. No item was passed to AddInfo, so the
  // buy answer carries an empty one: "buy " with nothing after the space.
  EXPECT_EQ(other.answers, std::vector<std::string>{"buy "});
}

}  // namespace
}  // namespace tipper
