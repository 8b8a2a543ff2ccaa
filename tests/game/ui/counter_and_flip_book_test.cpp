/*
 * Plays number counters and flip-book animations in a test canvas and samples them between frames.
 * The counter tests feed a new number, let time pass and read the text together with FreshFlag,
 * which is false while a count runs. The flip-book tests start an animation and follow its current
 * frame, its callbacks and what remains at the end. Several tests freeze the game midway, because
 * the counters and the one-pass animation go on in real time while the frame images stop.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/foundation/data/main.h"
#include "game/foundation/time/time_manager.h"
#include "game/ui/widgets/flip_book.h"
#include "game/ui/widgets/number_show_with_anim.h"
#include "ui_harness.h"

namespace tipper {
namespace {

class CounterTest : public testing_support::UiTest {
 protected:
  CounterTest() {
    SceneObject& o = Element("Count", {200, 50}).object();
    text = &o.AddComponent<Text>();
    counter = &o.AddComponent<NumberShowWithAnim>();
    counter->text = text;
    // One frame lets the component start before a test hands it a number.
    Frames(1);
  }
  int Shown() const { return std::atoi(text->text().c_str()); }

  Text* text = nullptr;
  NumberShowWithAnim* counter = nullptr;
};

TEST_F(CounterTest, TheFirstNumberShowsAtOnceAndLaterOnesCountOverASecond) {
  counter->FreashCoins(1500);
  EXPECT_EQ(text->text(), "1500");
  counter->FreashCoins(1200);
  EXPECT_FALSE(counter->FreshFlag);
  For(0.5);
  EXPECT_GT(Shown(), 1200);
  EXPECT_LT(Shown(), 1500);
  // The two waits add up to 1.1 seconds, past the one-second count. Ending on 1200 shows that 9999
  // was dropped rather than queued.
  counter->FreashCoins(9999);  // ignored while counting
  For(0.6);
  EXPECT_EQ(text->text(), "1200");
  EXPECT_TRUE(counter->FreshFlag);
  // A number given after the count has ended is taken again, this time counting upwards.
  counter->FreashCoins(1300);
  For(1.1);
  EXPECT_EQ(text->text(), "1300");
}

TEST_F(CounterTest, ACountGoesOnInRealTimeWhileFrozenAndOneCutShortJumpsToItsEnd) {
  // The first number is shown without a count, so the one that follows is the first to need time.
  counter->FreashCoins(0);
  TimeManager::FreezeTime(*root);
  counter->FreashCoins(100);
  For(1.1);
  EXPECT_EQ(text->text(), "100");  // advanced on real time at time scale 0
  TimeManager::UnFreezeTime(*root);

  counter->FreashCoins(500);
  For(0.3);
  // Switching the object off 0.3 seconds into the count must finish it on the spot. If FreshFlag
  // stayed false, the counter would ignore every later number.
  counter->object().SetActive(false);
  EXPECT_EQ(text->text(), "500");
  EXPECT_TRUE(counter->FreshFlag);
  counter->object().SetActive(true);
  counter->FreashCoins(700);
  EXPECT_FALSE(counter->FreshFlag);  // counting again, not stuck
}

TEST_F(CounterTest, TheCoinDisplayRefreshesOnRealTimeOnceTheGameFreezesMidWait) {
  Main::Sington().GetUserData()->money = 1500;
  SceneObject& o = Element("Coins", {200, 50}).object();
  // Built switched off because the display refreshes as soon as it is enabled, and by then its
  // text must be set.
  o.SetActive(false);
  auto& coins = o.AddComponent<moneyShow>();
  auto& shown = o.AddComponent<Text>();
  coins.text = &shown;
  o.SetActive(true);
  EXPECT_EQ(shown.text(), "1500");  // the first refresh runs as it is enabled
  For(0.25);
  TimeManager::FreezeTime(*root);  // halfway through the wait
  // Changed after the freeze, so the new amount can reach the text only if the refresh goes on in
  // real time.
  Main::Sington().GetUserData()->money = 1200;
  For(0.35);
  EXPECT_FALSE(coins.FreshFlag);  // the wait ended in the freeze and a count began
  For(1.1);
  EXPECT_EQ(shown.text(), "1200");
}

class FlipBookTest : public testing_support::UiTest {
 protected:
  UiAnimation& Animation(int sprites, int loop) {
    SceneObject& o = SceneObject::Create("Anim", root);
    o.AddComponent<RectTransform>();
    o.AddComponent<UiImage>();
    auto& anim = o.AddComponent<UiAnimation>();
    anim.aotoPlay = false;
    anim.loop = loop;
    anim._loop = loop;
    // The same picture serves for each frame, as the tests follow the frame index and not the
    // image.
    for (int i = 0; i < sprites; ++i) anim.lSprites.push_back("ui/widgets/spinner_0.png");
    // At 0.05 seconds a frame, eight sprites make a pass of 0.4 seconds.
    anim.fSep = 0.05f;
    return anim;
  }
  /// Frames until it stops, recording the frame shown after each.
  std::vector<int> PlayedFrames(UiAnimation& anim) {
    // Starts with the frame already showing and adds one entry per change, so a frame that lasts
    // several updates counts once. After a wrap from 7 to 0 the index differs again, which is why
    // two passes of eight give 16 entries.
    std::vector<int> shown{anim.curFrame};
    // The cap of 200 frames ends the loop even if the animation does not stop.
    for (int i = 0; i < 200 && anim.doPlay; ++i) {
      Frames(1);
      if (anim.doPlay && anim.curFrame != shown.back()) shown.push_back(anim.curFrame);
    }
    return shown;
  }
};

TEST_F(FlipBookTest, PassesFollowTheLoopCountThenItHidesAndFinishes) {
  struct Case {
    int loop;
    // The loop count gives the passes after the first: 0 plays eight frames once, 1 plays them
    // twice.
    size_t frames;
  } cases[] = {{0, 8}, {1, 16}};
  for (const Case& c : cases) {
    UiAnimation& anim = Animation(8, c.loop);
    int finished = 0;
    anim.finishAction = [&] { ++finished; };
    anim.StartPlay();
    EXPECT_EQ(PlayedFrames(anim).size(), c.frames) << c.loop;
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(anim.shower->enabled());
  }
}

TEST_F(FlipBookTest, AFinishActionMayReplaceItselfAndFrameCallbacksMayChangeTheirList) {
  UiAnimation& anim = Animation(4, 0);
  std::vector<std::string> calls;
  anim.PlayOnce(
      [&] {
        calls.push_back("first");
        // Replaces the action while it is running. The new one belongs to a later finish, so
        // "second" must not be heard in this play.
        anim.finishAction = [&] { calls.push_back("second"); };
      },
      true);
  int second = 0;
  // The callback reads the id in second by reference, so it may be assigned after this
  // registration, as long as that happens before frame 2 comes up. On that frame it removes the
  // next callback and adds another; neither of the two may run in this pass.
  const int first = anim.RegistMovieEvent(2, [&] {
    calls.push_back("frame 2");
    anim.UnregistMovieEvent(2, second);
    anim.RegistMovieEvent(2, [&] { calls.push_back("added"); });
  });
  second = anim.RegistMovieEvent(2, [&] { calls.push_back("removed"); });
  (void)first;
  PlayedFrames(anim);
  EXPECT_EQ(calls, (std::vector<std::string>{"frame 2", "first"}));
  EXPECT_TRUE(anim.shower->enabled());  // finishShow keeps the last frame
}

TEST_F(FlipBookTest, PlayOnceWithAutoDestroyGoesAfterOnePassOfRealTimeEvenWhenFrozen) {
  // Ten frames of 0.05 seconds make half a second. The loop count of 1 would ask for a second
  // pass, but PlayOnce still ends after the first, so the object is there at 0.45 seconds and gone
  // at 0.55.
  UiAnimation& anim = Animation(10, 1);
  // Goes empty when the object is destroyed; after that the anim reference must not be used.
  Ref<SceneObject> object(&anim.object());
  TimeManager::FreezeTime(*root);
  anim.PlayOnce(true);
  For(0.45);
  EXPECT_TRUE(object);
  For(0.1);
  EXPECT_FALSE(object);
  EXPECT_EQ(runtime().caughtCount(), 0);
}

TEST_F(FlipBookTest, FrameImagesShowOneAtATimeAndStopWhileFrozenOnGameTime) {
  SceneObject& o = Element("Frames", {50, 50}).object();
  std::vector<Transform*> frames;
  for (const char* name : {"A", "B", "C"}) frames.push_back(&Element(name, {50, 50}, &o));
  o.SetActive(false);  // as a scene builds it: fields set before it is first enabled
  auto& book = o.AddComponent<FrameImageAnimation>();
  book.frameInterval = 0.09f;  // six frames of 1/60 s each, the overshoot dropped
  book.framesParent = &o.transform();
  book.GetFrames();
  o.SetActive(true);
  // The frame on show is the one at scale 1, and the count makes sure no second one is visible
  // with it.
  auto shown = [&] {
    int index = -1, count = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
      if (frames[i]->localScale() == Vec3(1)) {
        index = static_cast<int>(i);
        ++count;
      }
    }
    EXPECT_EQ(count, 1);
    return index;
  };
  For(0.05);  // sample between frame changes
  std::vector<int> seen{shown()};
  // Each step of 0.1 seconds equals one frame change, so the samples stay midway between changes
  // and the order wraps from 2 back to 0.
  for (int i = 0; i < 4; ++i) {
    For(0.1);
    seen.push_back(shown());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
  TimeManager::FreezeTime(*root);
  // Half a second would bring five more changes and end on frame 0, so still finding frame 1 means
  // the book really stood still.
  For(0.5);
  EXPECT_EQ(shown(), 1);
}

}  // namespace
}  // namespace tipper
