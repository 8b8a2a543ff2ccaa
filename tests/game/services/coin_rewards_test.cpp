/*
 * Pays coins through a RewardResponses presenter and checks when the stored balance moves and what
 * the reward texts show. The tests share one order: start a game, note the balance, wire the
 * presenter, run a frame, pay, then advance the clock by frames. CoinReward adds its coins only
 * after the text's flight, while CoinCountRewardWithAnim adds them at once and leaves the shown
 * number to catch up.
 */
#include "game/services/coin_rewards.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "game/foundation/data/main.h"
#include "services_harness.h"

namespace tipper {
namespace {

using testing_support::ServicesGame;

// Reads the shared user data afresh at each call. Tests keep a start value and compare
// differences, so they don't depend on how many coins a new game opens with.
int Coins() { return Main::Sington().GetUserData()->money; }

/// A coin presenter with its floating text, as the scenes wire one.
RewardResponses& Presenter(const std::string& rewardText = "100") {
  SceneObject& root = SceneObject::Create("Coins");
  auto& responses = root.AddComponent<RewardResponses>();
  SceneObject& holder = SceneObject::Create("Anim", &root);
  auto& anim = holder.AddComponent<GetRewardAnim>();
  SceneObject& floating = SceneObject::Create("Floating", &root);
  floating.SetActive(false);
  // The animation's target and cashAnimText are on the same object, so the text that gets the
  // amount is also the one that flies.
  anim.targetText = &floating.transform();
  responses.cashAnim = &holder;
  responses.cashAnimText = &floating.AddComponent<Text>();
  responses.TargetText = &SceneObject::Create("Reward", &root).AddComponent<Text>();
  responses.TargetText->SetText(rewardText);
  return responses;
}

TEST(CoinRewardTest, CoinsArriveWhenTheTextHasFlown) {
  ServicesGame game;
  game.Frames(1);
  int start = Coins();
  RewardResponses& responses = Presenter();
  game.Frames(1);
  responses.CoinReward(50);
  EXPECT_EQ(responses.cashAnimText->text(), "+50");
  // The two waits straddle the end of the flight: 0.1 s before it nothing is paid, 0.1 s after it
  // the 50 coins are in. The default-built GetRewardAnim supplies the duration because Presenter
  // leaves animTime untouched.
  game.Seconds(GetRewardAnim{}.animTime - 0.1f);
  EXPECT_EQ(Coins(), start);
  game.Seconds(0.2);
  EXPECT_EQ(Coins(), start + 50);
  // The extra three seconds would reveal a second payment.
  game.Seconds(3);
  EXPECT_EQ(Coins(), start + 50);
}

TEST(CoinRewardTest, AWaitingPaymentIsSettledOnceWhenItsObjectGoesOrTheAppPauses) {
  struct Case {
    const char* what;
    std::function<void(ServicesGame&, RewardResponses&)> leave;
  };
  const Case cases[] = {
      {"destroyed", [](ServicesGame&, RewardResponses& r) { Destroy(r.object()); }},
      {"disabled", [](ServicesGame&, RewardResponses& r) { r.object().SetActive(false); }},
      {"paused", [](ServicesGame& g,
                    RewardResponses&) { g.app().engine().runtime().BroadcastAppPause(true); }},
      {"scene change",
       [](ServicesGame& g, RewardResponses&) {
         g.app().engine().scenes().LoadScene("ServicesTest");
       }},
  };
  for (const Case& c : cases) {
    ServicesGame game;
    game.Frames(1);
    int start = Coins();
    RewardResponses& responses = Presenter();
    game.Frames(1);
    responses.CoinReward(40);
    // Five frames are about 0.08 s, so the payment has begun but is meant to be still waiting when
    // the case interrupts it.
    game.Frames(5);
    c.leave(game, responses);
    game.Frames(2);
    EXPECT_EQ(Coins(), start + 40) << c.what;
    // Waits on after the early settlement, to show that the flight doesn't pay the same 40 coins
    // again. This matters most for the pause, which leaves the presenter in place.
    game.Seconds(3);
    EXPECT_EQ(Coins(), start + 40) << c.what;
  }
}

TEST(CoinRewardTest, ACountedRewardIsPaidFirstAndAnUnreadableTextCountsAsNothing) {
  struct Case {
    const char* shown;
    int from;
  };
  // The count starts from the number on screen: "100" ends at "130", while "lots" and the empty
  // text start from 0 and end at "30".
  for (const Case& c : {Case{"100", 100}, Case{"lots", 0}, Case{"", 0}}) {
    ServicesGame game;
    game.Frames(1);
    int start = Coins();
    RewardResponses& responses = Presenter(c.shown);
    game.Frames(1);
    responses.CoinCountRewardWithAnim(30);
    // No frame has run since the call, so the balance can't depend on the animation.
    EXPECT_EQ(Coins(), start + 30) << c.shown;
    game.Seconds(GetRewardAnim{}.animTime + RewardResponses::kRewardCountSeconds + 0.5f);
    EXPECT_EQ(responses.TargetText->text(), std::to_string(c.from + 30)) << c.shown;
  }
}

TEST(CoinRewardTest, AFractionPaysThatShareOfTheShownRewardAndRaisesTheMultiplier) {
  ServicesGame game;
  game.Frames(1);
  int start = Coins();
  RewardResponses& responses = Presenter("100");
  responses.TargetMultiText = &SceneObject::Create("Multi").AddComponent<Text>();
  responses.TargetMultiText->SetText("x1");
  game.Frames(1);
  // The fraction 1 of the shown 100 pays 100 coins. The reward text then counts 100 + 100 = 200,
  // and the multiplier goes from x1 to x2.
  responses.CoinRewardWithAnim(1);
  game.Seconds(GetRewardAnim{}.animTime + RewardResponses::kRewardCountSeconds + 0.5f);
  EXPECT_EQ(Coins(), start + 100);
  EXPECT_EQ(responses.TargetText->text(), "200");
  EXPECT_EQ(responses.TargetMultiText->text(), "x2");
}

}  // namespace
}  // namespace tipper
