/*
 * Drives two tween components, `UITween` and `PanelTween`, and the self-running loop, colour, pop
 * and press animations on a live engine, and checks the properties they write. `PanelTween` is an
 * alias for a class that is itself called `UITween` in another namespace, so the two names stand
 * for different types. A test builds elements under the menu scene's canvas, starts a tween, steps
 * 1/60 s frames and then reads scale, position, colour or alpha back. Checks made before a step
 * pin what happens inside the call; checks after it pin what the engine's frames do. Setting the
 * clock's time scale to zero separates real-time animations from those on game time.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/runtime.h"
#include "game/ui/tweens/loop_animations.h"
#include "game/ui/tweens/panel_tween.h"
#include "game/ui/tweens/ui_tween.h"
#include "game/ui/tweens/ui_tween_list.h"
#include "ui_harness.h"

namespace tipper {
namespace {

using PanelTween = Velmora::Widget::UITween;
using Velmora::Widget::UITweenList;

// googletest builds a new fixture for each test, so a time scale set to zero or a registry filled
// by one test starts afresh in the next engine.
class UiTweenTest : public testing::Test {
 protected:
  /// A UI element with a graphic and a canvas group, under the menu canvas.
  SceneObject& Element(const char* name) {
    // The parent comes from the menu scene that `UiGame` loads in its constructor, so `game` has
    // to be alive before an element is made.
    SceneObject& o = SceneObject::Create(name, FindObject("Canvas"));
    o.AddComponent<UiImage>();
    o.AddComponent<CanvasGroup>();
    return o;
  }
  // Gives either tween class the same timing and poses, so a test sets just the fields it is
  // about. Start, target and hide values differ for each property, which lets a check tell which
  // pose was written.
  template <class T>
  T& Tween(SceneObject& o, UITweenType kind, const char* name = "Banner") {
    // The component joins the object before its fields are filled, so anything it does on being
    // added sees default values, not the ones below.
    T& t = o.AddComponent<T>();
    t.tweenType = kind;
    t.tweenName = name;
    // 0.25 s is 15 frames. The usual wait of 0.4 s is 24 frames, enough for a tween to finish with
    // some to spare.
    t.showTime = t.hideTime = 0.25f;
    t.showStartPosition = {0, -100, 0};
    t.showTargetPosition = {0, 40, 0};
    t.hidePosition = {300, 40, 0};
    t.showStartScale = Vec3(0);
    t.showTargetScale = Vec3(1);
    t.hideScale = Vec3(0.5f);
    t.showStartSize = {10, 10};
    t.showTargetSize = {200, 80};
    t.hideSize = {0, 80};
    t.showStartColor = {1, 0, 0, 0};
    t.showTargetColor = {1, 0, 0, 1};
    t.hideColor = {0, 0, 1, 1};
    return t;
  }
  float Now() { return static_cast<float>(game.engine().runtime().clock().unscaledTime()); }

  testing_support::UiGame game;
};

// Runs four property kinds through both tween classes: start pose, target, hide pose, then the
// jump back to the start.
TEST_F(UiTweenTest, EachKindShowsToItsTargetAndHidesToItsPose) {
  struct Case {
    UITweenType kind;
    std::function<Vec4(UiTweenBase&)> read;
    Vec4 start, target, hidden;
  };
  // Widens a Vec3 with a zero, so that positions, scales, sizes and colours can share one Vec4
  // comparison.
  auto v3 = [](Vec3 v) { return Vec4(v, 0); };
  const Case cases[] = {
      {UITweenType::uiPosition,
       [&](UiTweenBase& t) { return v3(t.GetPositionValue()); },
       {0, -100, 0, 0},
       {0, 40, 0, 0},
       {300, 40, 0, 0}},
      {UITweenType::uiScale,
       [&](UiTweenBase& t) { return v3(t.GetScaleValue()); },
       {0, 0, 0, 0},
       {1, 1, 1, 0},
       {0.5f, 0.5f, 0.5f, 0}},
      {UITweenType::uiRectTransfrom,
       [&](UiTweenBase& t) { return Vec4(t.GetUiRectSizeValue(), 0, 0); },
       {10, 10, 0, 0},
       {200, 80, 0, 0},
       {0, 80, 0, 0}},
      {UITweenType::uiColor,
       [&](UiTweenBase& t) {
         Color c = t.GetColorValue();
         return Vec4(c.r, c.g, c.b, c.a);
       },
       {1, 0, 0, 0},
       {1, 0, 0, 1},
       {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    // 0 picks `UITween` and 1 picks `PanelTween`; the number is printed after the kind when a
    // check fails.
    for (int which = 0; which < 2; ++which) {
      SceneObject& o = Element("Item");
      UiTweenBase& t = which == 0 ? static_cast<UiTweenBase&>(Tween<UITween>(o, c.kind))
                                  : Tween<PanelTween>(o, c.kind);
      // No frame runs between this call and the next check, so `Show` itself has to write the
      // start pose.
      t.Show();
      EXPECT_EQ(c.read(t), c.start) << static_cast<int>(c.kind) << which;
      EXPECT_TRUE(t.isTweening);
      game.Seconds(0.4);
      // The comparison is exact: the last step must land on the target, not merely near it.
      EXPECT_EQ(c.read(t), c.target) << static_cast<int>(c.kind) << which;
      EXPECT_FALSE(t.isTweening);
      t.Hide();
      game.Seconds(0.4);
      EXPECT_EQ(c.read(t), c.hidden) << static_cast<int>(c.kind) << which;
      // Despite its name this goes to the pose a show begins from, not the one it ends at: for
      // scale that is 0, not 1.
      t.SetShow();
      EXPECT_EQ(c.read(t), c.start);
      // Removed at once, so the next round's "Item" does not share the scene with this one.
      DestroyImmediate(o);
    }
  }
}

TEST_F(UiTweenTest, ThePanelTweenFadesAGroupFillsAnImageAndWalksAGradient) {
  SceneObject& o = Element("Panel");
  PanelTween& fade = Tween<PanelTween>(o, UITweenType::CanvasGroupAlpha);
  fade.showTargetAlpha = 1;
  // 0.25 and, further down, 0.75 have exact float forms, so the finished values can be compared
  // without a tolerance.
  fade.hideAlpha = 0.25f;
  fade.Show();
  game.Seconds(0.4);
  EXPECT_EQ(o.GetComponent<CanvasGroup>()->alpha(), 1);
  fade.Hide();
  game.Seconds(0.4);
  EXPECT_EQ(o.GetComponent<CanvasGroup>()->alpha(), 0.25f);

  SceneObject& bar = Element("Bar");
  PanelTween& fill = Tween<PanelTween>(bar, UITweenType::FillAmount, "Fill");
  fill.startFillAmont = 0;
  fill.showTargetFillAmont = 0.75f;
  fill.Show();
  game.Seconds(0.4);
  EXPECT_EQ(bar.GetComponent<UiImage>()->fillAmount(), 0.75f);

  SceneObject& glow = Element("Glow");
  PanelTween& gradient = Tween<PanelTween>(glow, UITweenType::uiColorGradient, "Glow");
  // Black at 0 and green at 1 make the green channel equal to the position along the gradient: 1
  // after the show, 0 after the jump back.
  gradient.colorGradient.colorKeys = {{Color{0, 0, 0, 1}, 0}, {Color{0, 1, 0, 1}, 1}};
  gradient.showTargetColorGradient = 1;
  gradient.Show();
  game.Seconds(0.4);
  EXPECT_EQ(glow.GetComponent<UiImage>()->color().g, 1);
  gradient.SetShow();
  EXPECT_EQ(glow.GetComponent<UiImage>()->color().g, 0);
}

TEST_F(UiTweenTest, AMissingGroupStartsNothingSoNoCompletionComes) {
  // Built by hand because `Element` would add the very `CanvasGroup` that has to be absent here.
  SceneObject& o = SceneObject::Create("NoGroup", FindObject("Canvas"));
  PanelTween& t = Tween<PanelTween>(o, UITweenType::CanvasGroupAlpha);
  // The event adds 1 and the action adds 10, so a wrong total tells which of them ran: 1, 10 or 11
  // for both.
  int completions = 0;
  t.TweenOverEvent.AddListener([&completions] { ++completions; });
  t.OverCallBack = [&completions] { completions += 10; };
  t.Show();
  // The tween counts as shown although nothing was started; code that waits for a completion after
  // `Show` would wait for good here.
  EXPECT_TRUE(t.isShow);
  EXPECT_FALSE(t.isTweening);
  game.Seconds(0.5);
  EXPECT_EQ(completions, 0);
}

TEST_F(UiTweenTest, RealTimeTweensRunAtTimeScaleZeroAndGameTimeOnesWait) {
  game.engine().runtime().clock().SetTimeScale(0);
  SceneObject& a = Element("Real");
  SceneObject& b = Element("Game");
  UITween& real = Tween<UITween>(a, UITweenType::uiScale);
  UITween& scaled = Tween<UITween>(b, UITweenType::uiScale);
  // `real` keeps the default for this flag, so the test also pins that tweens run on real time
  // unless told otherwise.
  scaled.ignoreTimeScale = false;
  real.Show();
  scaled.Show();
  game.Seconds(0.5);
  EXPECT_EQ(real.GetScaleValue(), Vec3(1));
  // Zero is the start pose written by `Show`. The tween has begun but not moved, hence it still
  // reports that it is tweening.
  EXPECT_EQ(scaled.GetScaleValue(), Vec3(0));
  EXPECT_TRUE(scaled.isTweening);
}

// The two classes treat the jump to the start pose differently: after `SetTarget` and `SetShow`,
// the first still counts as shown and the second as hidden.
TEST_F(UiTweenTest, JumpsSetTheFlagsEachTweenPromises) {
  SceneObject& o = Element("Item");
  UITween& named = Tween<UITween>(o, UITweenType::uiScale);
  // Both tweens sit on one object but drive different properties, scale and alpha, so neither
  // overwrites the other's value.
  PanelTween& panel = Tween<PanelTween>(o, UITweenType::CanvasGroupAlpha);
  int starts = 0, overs = 0;
  panel.TweenStartEvent.AddListener([&starts] { ++starts; });
  panel.TweenOverEvent.AddListener([&overs] { ++overs; });
  named.SetTarget();
  panel.SetTarget();
  named.SetShow();  // the named tween leaves its flags alone
  panel.SetShow();  // the panel tween counts it as hidden
  EXPECT_TRUE(named.isShow);
  EXPECT_FALSE(panel.isShow);
  EXPECT_TRUE(panel.isHide);
  panel.SetHide();
  // The panel tween has made three jumps by now, yet the start and over events have been raised
  // once each in total.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(overs, 1);
}

TEST_F(UiTweenTest, ByNameReachesOnlyActiveObjectsAndTheRegistryTakesTweensEnabledOnTheWay) {
  SceneObject& shown = Element("Shown");
  SceneObject& hidden = Element("Hidden");
  UITween& a = Tween<UITween>(shown, UITweenType::uiScale);
  UITween& b = Tween<UITween>(hidden, UITweenType::uiScale);
  a.SetEnabled(false);  // a disabled component on an active object is found
  // The object is switched off while its component stays enabled, the reverse of the case above.
  // Lookup by name depends on the object's state, not the component's.
  hidden.SetActive(false);
  UITween::ShowTween("Banner");
  EXPECT_TRUE(a.isShow);
  EXPECT_FALSE(b.isShow);

  // A root's tween switches its body on; the body's tween, enabled by that,
  // is reached by the same walk.
  SceneObject& root = Element("Root");
  SceneObject& body = Element("Body");
  body.SetParent(&root);
  PanelTween& rootTween = Tween<PanelTween>(root, UITweenType::uiScale, "Page");
  PanelTween& bodyTween = Tween<PanelTween>(body, UITweenType::uiScale, "Page");
  // Showing the root tween has to activate this object, which is what brings the body's tween into
  // the registry.
  rootTween.rootTarget = &body;
  body.SetActive(false);
  // Just the root's tween is counted: the body is inactive, and the two `UITween` components made
  // earlier do not belong to this registry.
  EXPECT_EQ(PanelTween::Registered().size(), 1u);
  PanelTween::ShowTween("Page", false);
  EXPECT_TRUE(body.activeSelf());
  EXPECT_TRUE(bodyTween.isShow);
  // No frame has run since the show, so the 0.25 s tweens are still under way.
  EXPECT_TRUE(PanelTween::GetIsTweening("Page"));
  EXPECT_FALSE(PanelTween::GetIsTweening(""));
}

// The hide below raises completion listeners while the registry is being walked, and one of those
// listeners changes the registry.
TEST_F(UiTweenTest, ATweenDisabledWhileTheRegistryIsWalkedIsSkippedAndTheRestHandledOnce) {
  std::vector<PanelTween*> tweens;
  for (const char* name : {"A", "B", "C"}) {
    tweens.push_back(&Tween<PanelTween>(Element(name), UITweenType::uiScale, "Stars"));
  }
  int hides = 0;
  for (PanelTween* t : tweens) t->TweenOverEvent.AddListener([&hides] { ++hides; });
  // Added after the counting listener. When A completes, it switches B's object off before the
  // walk gets there.
  tweens[0]->TweenOverEvent.AddListener([&] { tweens[1]->object().SetActive(false); });
  PanelTween::SetTweenHide("Stars");
  // A and C make two. A count of 3 would mean that B was still handled or that another tween was
  // visited twice.
  EXPECT_EQ(hides, 2);
  EXPECT_FALSE(tweens[1]->isHide);
  EXPECT_TRUE(tweens[2]->isHide);
  // B left the registry when its object was switched off, leaving A and C.
  EXPECT_EQ(PanelTween::Registered().size(), 2u);
}

TEST_F(UiTweenTest, ARelativeTweenMovesByItsTargetsAndAHideMayStartWhereItIs) {
  SceneObject& o = Element("Nudge");
  PanelTween& t = Tween<PanelTween>(o, UITweenType::uiPosition);
  // The relative show adds its target to this position: (10, 10) plus (0, 40) gives (10, 50)
  // below.
  t.SetPositionValue({10, 10, 0});
  t.isRelated = true;
  t.Show();
  EXPECT_EQ(t.GetPositionValue(), Vec3(10, 10, 0));  // no start pose written
  game.Seconds(0.4);
  EXPECT_EQ(t.GetPositionValue(), Vec3(10, 50, 0));
  t.isRelated = false;
  // With this off the hide starts from the current position, (0, 0), instead of first jumping to
  // the show target, (0, 40). The hide pose itself is absolute again, since `isRelated` was
  // cleared.
  t.isHideFromTarget = false;
  t.SetPositionValue({0, 0, 0});
  t.Hide();
  EXPECT_EQ(t.GetPositionValue(), Vec3(0, 0, 0));  // not jumped to the show target
  game.Seconds(0.4);
  EXPECT_EQ(t.GetPositionValue(), Vec3(300, 40, 0));
}

TEST_F(UiTweenTest, AChainOfDelayZeroRunsInsideTheCompletionAndLaterOnesWait) {
  SceneObject& o = Element("First");
  SceneObject& n = Element("Next");
  PanelTween& first = Tween<PanelTween>(o, UITweenType::uiScale, "First");
  PanelTween& next = Tween<PanelTween>(n, UITweenType::uiScale, "Next");
  first.useTweenOverCall = true;
  // The follow-up is found by tween name, so it has to match the name given to `next`, not that of
  // its object.
  first.ShowOverNextIDToPlayer = "Next";
  // Both the event and the action store what they see, and the later of them decides the value. It
  // stays false only if that one runs before the chain.
  bool nextShownInside = false;
  first.TweenOverEvent.AddListener([&] { nextShownInside = next.isShow; });
  first.OverCallBack = [&] { nextShownInside = next.isShow; };
  first.Show();
  game.Seconds(0.4);
  EXPECT_TRUE(next.isShow);
  EXPECT_FALSE(nextShownInside) << "the chain runs after the events";
  first.ShowOverNextIDToPlayerDelay = 0.5f;
  // The first half left `next` shown; this clears the flag so that the checks below can see the
  // delayed start.
  next.SetHide();
  first.Show();
  game.Seconds(0.4);
  EXPECT_FALSE(next.isShow);
  // The first tween ends at about 0.25 s and the delay adds 0.5 s, so the start falls near 0.75 s.
  // The checks stand on either side, at 0.4 s and 0.85 s.
  game.Seconds(0.45);
  EXPECT_TRUE(next.isShow);
}

TEST_F(UiTweenTest, ATweenWhoseObjectGoesNeverCompletesAndAnActionSetInsideItsActionSurvives) {
  SceneObject& o = Element("Doomed");
  PanelTween& t = Tween<PanelTween>(o, UITweenType::uiScale);
  bool ran = false;
  t.OverCallBack = [&ran] { ran = true; };
  t.Show();
  // Two of the 15 frames have run, so the object goes while its tween is in progress.
  game.Frames(2);
  Destroy(o);
  game.Seconds(0.5);
  EXPECT_FALSE(ran);

  SceneObject& p = Element("Kept");
  PanelTween& kept = Tween<PanelTween>(p, UITweenType::uiScale);
  int runs = 0;
  // The action replaces itself as its last step, so none of its captures are read after the
  // assignment.
  kept.OverCallBack = [&] {
    ++runs;
    kept.OverCallBack = [&runs] { runs += 10; };  // the next one, set from inside
  };
  kept.Show();
  game.Seconds(0.4);
  EXPECT_EQ(runs, 1);
  kept.Hide();
  game.Seconds(0.4);
  // 1 from the first action plus 10 from its replacement. If the tween cleared the action after
  // calling it, the total would stay at 1; if the old one ran again, it would be 2.
  EXPECT_EQ(runs, 11);
  // Exceptions caught by the runtime would not fail the checks above, so their count is checked as
  // well.
  EXPECT_EQ(game.engine().runtime().caughtCount(), 0);
}

TEST_F(UiTweenTest, AnEndlessShowNeverCompletes) {
  SceneObject& o = Element("Pulse");
  PanelTween& t = Tween<PanelTween>(o, UITweenType::uiScale);
  // -1 asks for endless loops. Two seconds cover eight lengths of 0.25 s, and still no completion
  // may come.
  t.showLoopTime = -1;
  t.showLoopType = LoopKind::kYoyo;
  int overs = 0;
  t.TweenOverEvent.AddListener([&overs] { ++overs; });
  t.Show();
  game.Seconds(2);
  EXPECT_TRUE(t.isTweening);
  EXPECT_EQ(overs, 0);
}

TEST_F(UiTweenTest, ACascadeStartsGroupsByIntervalAndDelayAndSkipsInactiveOnes) {
  SceneObject& holder = SceneObject::Create("List");
  auto& list = holder.AddComponent<UITweenList>();
  // With no groups there is nothing to wait for, so the returned length is 0.
  EXPECT_EQ(list.ShowTweens(), 0);
  std::vector<PanelTween*> tweens;
  for (const char* name : {"A", "B", "C", "D"}) {
    tweens.push_back(&Tween<PanelTween>(Element(name), UITweenType::uiScale, name));
    list.elementList.push_back({0, {tweens.back()}});
  }
  list.elementList[1].delayTime = 0.2f;
  // D is skipped and takes up no time: a fourth interval would lengthen the result below.
  tweens[3]->object().SetActive(false);
  // With the default interval of 0.3 s, B starts at 0.3 + 0.2 = 0.5 and C at 0.5 + 0.3 = 0.8. One
  // more interval after C gives 1.1.
  EXPECT_FLOAT_EQ(list.ShowTweens(), 1.1f);  // starts at 0, 0.5 and 0.8
  EXPECT_TRUE(tweens[0]->isShow);
  EXPECT_FALSE(tweens[1]->isShow);
  game.Seconds(0.55);
  EXPECT_TRUE(tweens[1]->isShow);
  EXPECT_FALSE(tweens[2]->isShow);
  game.Seconds(0.3);
  EXPECT_TRUE(tweens[2]->isShow);
  // A negative interval counts as zero, which leaves just B's delay of 0.2 s in the sum.
  list.showInterval = -1;
  EXPECT_FLOAT_EQ(list.ShowTweens(), 0.2f);
}

TEST_F(UiTweenTest, TheTypewriterShowsWholeCharactersWithinTheText) {
  struct Case {
    float length;
    const char* shown;
  };
  // The length is a float that may be anything: fractions round down (2.9 shows two characters),
  // negatives show nothing and 99 stops at the end. NaN needs a check of its own, since converting
  // it to an integer is undefined in C++.
  const Case cases[] = {{2.9f, "Ha"},   {-1, ""},    {0, ""},
                        {99, "Hauler"}, {4, "Haul"}, {std::numeric_limits<float>::quiet_NaN(), ""}};
  for (const Case& c : cases) EXPECT_EQ(TextAnimation::Prefix("Hauler", c.length), c.shown);
  // The accented letter takes two bytes in UTF-8, so two characters are three bytes here. Counting
  // bytes would drop the "t", and other lengths could cut a letter in half.
  EXPECT_EQ(TextAnimation::Prefix("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
}

TEST_F(UiTweenTest, AColourListStepsOnRealTimeAndAnEmptyOneDoesNothing) {
  SceneObject& o = Element("Lamp");
  auto& steps = o.AddComponent<ColorImageAnimation>();
  steps.item = o.GetComponent<UiImage>();
  steps.timeInterval = 0.5f;
  game.Frames(2);
  // -1 means that no colour has been applied yet; frames with an empty list leave it so.
  EXPECT_EQ(steps.nowColorIndex, -1);
  steps.colors = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}};
  game.engine().runtime().clock().SetTimeScale(0);
  // The first frame with colours applies the first one at once, without waiting for an interval.
  game.Frames(1);
  EXPECT_EQ(o.GetComponent<UiImage>()->color().r, 1);
  // 33 frames pass the 0.5 s mark once, so exactly one step is due, although game time stands
  // still.
  game.Seconds(0.55);
  EXPECT_EQ(steps.nowColorIndex, 1);
  EXPECT_EQ(o.GetComponent<UiImage>()->color().g, 1);
}

TEST_F(UiTweenTest, ThePopSwellsTwoAtOnceAndTheFirstAfterAndWaitsWhileTimeStands) {
  SceneObject& o = SceneObject::Create("MapButton", FindObject("Canvas"));
  auto& pop = o.AddComponent<UnlockAnimate>();
  // Different rest scales show that the pop is relative to each part's own size and returns to it.
  for (float rest : {1.0f, 2.0f, 4.0f}) {
    SceneObject& part = SceneObject::Create("Part", &o);
    part.transform().SetLocalScale(Vec3(rest));
    pop.list.emplace_back(&part.transform());
  }
  game.Frames(1);
  pop.shake();
  EXPECT_EQ(pop.list[1]->localScale(), Vec3(2)) << "never inside the call";
  game.Frames(1);
  // One frame later the second and third parts have dropped below their rest scale and begun to
  // swell back, while the first has not moved yet.
  EXPECT_LT(pop.list[1]->localScale().x, 2);
  EXPECT_LT(pop.list[2]->localScale().x, 4);
  EXPECT_EQ(pop.list[0]->localScale(), Vec3(1));
  game.Seconds(0.15);
  EXPECT_NE(pop.list[0]->localScale(), Vec3(1));
  game.Seconds(1);
  EXPECT_EQ(pop.list[0]->localScale(), Vec3(1));
  EXPECT_EQ(pop.list[2]->localScale(), Vec3(4));

  game.engine().runtime().clock().SetTimeScale(0);
  pop.shake();
  game.Seconds(1);
  // The part is set to half its rest scale of 2 on a frame after the call, and then stays there
  // because the swell runs on game time.
  EXPECT_EQ(pop.list[1]->localScale(), Vec3(1)) << "halved, and held while game time stands";
}

// The same timeline is applied to four loop components through their common base, with a `make`
// and a `read` function for each.
TEST_F(UiTweenTest, EachLoopStartsByItselfRunsOnRealTimeAndStartsOverOrStopsWhenAsked) {
  // Every loop is one linear pass of 1 s from 0 to 1 (on its own scale),
  // endless and restarting; `read` gives how far along its property is.
  struct Case {
    const char* name;
    std::function<UiLoopAnimation&(SceneObject&)> make;
    std::function<float(SceneObject&)> read;
  };
  auto rect = [](SceneObject& o) { return o.GetComponent<RectTransform>(); };
  const Case cases[] = {
      {"turn",
       [&](SceneObject& o) -> UiLoopAnimation& {
         auto& a = o.AddComponent<RotationAnimation>();
         a.item = rect(o);
         // A quarter turn keeps the angle far from 360 degrees, so dividing by 90 gives a plain
         // fraction with no wrap.
         a.endValue = {0, 0, 90};
         return a;
       },
       [&](SceneObject& o) { return rect(o)->localEulerAngles().z / 90; }},
      {"swell",
       [&](SceneObject& o) -> UiLoopAnimation& {
         auto& a = o.AddComponent<ScaleAnimation>();
         a.item = rect(o);
         a.startValue = Vec3(1);
         a.endValue = Vec3(2);
         return a;
       },
       [&](SceneObject& o) { return rect(o)->localScale().x - 1; }},
      {"drift",
       [&](SceneObject& o) -> UiLoopAnimation& {
         auto& a = o.AddComponent<AnchorPositionAnimation>();
         a.item = rect(o);
         a.startValue = {0, 0, 0};
         a.endValue = {0, 200, 0};
         return a;
       },
       [&](SceneObject& o) { return rect(o)->anchoredPosition().y / 200; }},
      {"glow",
       [&](SceneObject& o) -> UiLoopAnimation& {
         auto& a = o.AddComponent<ColorAnimation>();
         a.item = o.GetComponent<UiImage>();
         a.colorGradient.colorKeys = {{Color{0, 0, 0, 1}, 0}, {Color{1, 1, 1, 1}, 1}};
         a.endValue = 1;
         return a;
       },
       [&](SceneObject& o) { return o.GetComponent<UiImage>()->color().r; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = Element(c.name);
    game.engine().runtime().clock().SetTimeScale(0);  // real time runs on
    UiLoopAnimation& loop = c.make(o);
    game.Frames(1);
    // One frame moves a loop by about 0.017, so 0.05 allows for up to three frames of offset.
    EXPECT_NEAR(c.read(o), 0, 0.05f);
    game.Seconds(0.5);
    EXPECT_NEAR(c.read(o), 0.5f, 0.05f);
    game.Seconds(0.75);
    // 1.25 s have passed, a quarter into the second pass. A loop that ran back and forth would
    // read 0.75 here.
    EXPECT_NEAR(c.read(o), 0.25f, 0.05f) << "the second pass begins again from the start";

    loop.StartTween();
    // The tolerance is smaller than one frame's progress, so the restart has to write the start
    // value inside the call.
    EXPECT_NEAR(c.read(o), 0, 0.001f) << "at the start at once";
    game.Seconds(0.5);
    EXPECT_NEAR(c.read(o), 0.5f, 0.05f);
    loop.EndTween();
    // Ending a loop leaves the property where it was, about halfway, instead of finishing the pass
    // or rewinding.
    const float stopped = c.read(o);
    game.Seconds(0.5);
    EXPECT_EQ(c.read(o), stopped);
    Destroy(o);
    game.Frames(1);
  }
}

TEST_F(UiTweenTest, APressedButtonSwellsOnRealTimeAndGoesBackWhenTheFingerLeaves) {
  SceneObject& o = Element("Press");
  auto& press = o.AddComponent<ButtonScaleTween>();
  game.engine().runtime().clock().SetTimeScale(0);
  game.Frames(1);
  PointerEventData finger;
  press.OnPointerDown(finger);
  game.Seconds(0.4);
  EXPECT_NEAR(o.transform().localScale().x, 1.1f, 0.001f);
  // No pointer-up comes first: leaving the button is enough to send it back. The second press
  // below covers the ordinary release.
  press.OnPointerExit(finger);
  game.Seconds(0.4);
  EXPECT_NEAR(o.transform().localScale().x, 1, 0.001f);
  press.OnPointerDown(finger);
  game.Seconds(0.4);
  press.OnPointerUp(finger);
  game.Seconds(0.4);
  EXPECT_NEAR(o.transform().localScale().x, 1, 0.001f);
}

}  // namespace
}  // namespace tipper
