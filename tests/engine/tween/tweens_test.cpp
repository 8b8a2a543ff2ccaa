/*
 * Drives the tween library through a real engine stepped by hand in frames of 0.1 s, so that every
 * expected value can be worked out on paper. The tests make tweens, delayed calls and sequences on
 * the fixture's owner or on objects of their own, step some frames, then compare the tweened
 * floats or transforms. Callbacks append strings to a shared journal, and comparing it whole
 * checks the order of events as well as their presence. Many tweens hold references to locals of
 * the test body, so no frame may be stepped once those locals are gone.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/scene/engine.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

constexpr double kStep = 0.1;  ///< seconds a test frame lasts
// Absolute tolerance for values reached by adding up float steps; end values that a tween sets
// outright are mostly compared exactly.
constexpr float kNear = 1e-4f;

/// Runs a function in its first frame hook.
class Maker : public Component {
 public:
  static void Describe(Type<Maker>&) {}
  void OnFrame() override {
    // The exchange empties the member before the call, so the function runs in one frame only,
    // even if it throws.
    if (once) std::exchange(once, nullptr)();
  }
  std::function<void()> once;
};

class TweensTest : public testing::Test {
 protected:
  TweensTest() : engine(Engine::Options{}) {
    InstallTweens(engine);
    engine.runtime().types().Register<Maker>("Maker");
  }

  // Each frame adds 0.1 s of real time; how much game time that makes depends on the clock's time
  // scale.
  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) engine.Step(kStep);
  }

  /// A float tween of `value` that writes "<name>" into the journal at every
  /// set and names its events.
  Tween Track(float& value, float end, float seconds, const std::string& name = "t") {
    // Linear easing makes the value start + (end - start) * elapsed / seconds, which the tests
    // rely on. The getter and setter keep a reference to `value`, so it must outlive the last step
    // of the tween. Updates are not journalled unless a test adds OnUpdate itself.
    return Tweens::To<float>(
               owner, [&value] { return value; }, [&value](float v) { value = v; }, end, seconds)
        .SetEase(Ease::kLinear)
        .OnStart([this, name] { journal.push_back(name + ".start"); })
        .OnComplete([this, name] { journal.push_back(name + ".complete"); })
        .OnKill([this, name] { journal.push_back(name + ".kill"); });
  }

  // Must stay the first member: the owner below is created by a static call that is handed no
  // engine, and members are initialised in order of declaration.
  Engine engine;
  SceneObject& owner = SceneObject::Create("Owner");
  std::vector<std::string> journal;
};

TEST_F(TweensTest, NothingRunsInsideTheCreatingCallEvenAtZeroSeconds) {
  float value = 0;
  // OnUpdate can still be added to a tween of no length because creating it runs nothing; the
  // first step comes with the next frame.
  Track(value, 1, 0).OnUpdate([this] { journal.push_back("t.update"); });
  Tweens::DelayedCall(owner, 0, [this] { journal.push_back("call"); });
  Tweens::NewSequence(owner).OnComplete([this] { journal.push_back("empty.complete"); });
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(value, 0);

  Frames();
  EXPECT_EQ(value, 1);
  // One frame takes the zero-length tween through all its events before the delayed call, made
  // after it, gets its turn.
  EXPECT_EQ(journal, (std::vector<std::string>{"t.start", "t.update", "t.complete", "t.kill",
                                               "call", "empty.complete"}));
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweensTest, ATweenMadeInAFrameHookStartsInThatFrameFromNoTimeAtAll) {
  float early = 0, late = 0;
  Maker& maker = owner.AddComponent<Maker>();
  maker.once = [&] {
    Track(early, 1, 1, "early");
    // Made during the tween update itself, it waits for the next frame.
    Tweens::DelayedCall(owner, 0, [&] { Track(late, 1, 1, "late"); });
  };
  // The hook runs ahead of this frame's tween update, which starts "early" with no time elapsed:
  // its start is journalled but its value stays 0. The same update fires the zero-second call,
  // which makes "late" too late to be started.
  Frames();
  EXPECT_EQ(journal, std::vector<std::string>{"early.start"});
  EXPECT_EQ(early, 0);
  // Both now stand at 0.1: "early" gets its first 0.1 s, and "late" is started and stepped in the
  // same frame.
  Frames();
  EXPECT_NEAR(early, 0.1f, kNear);
  EXPECT_NEAR(late, 0.1f, kNear);
}

TEST_F(TweensTest, TheStartValueIsReadWhenTheDelayEnds) {
  float value = 0;
  Track(value, 10, 1).SetDelay(0.5f);
  Frames(2);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(journal.empty());
  value = 4;  // moved by something else while the tween waits
  // 0.5 s have now passed, just the delay, so the tween starts here and reads the 4.
  Frames(3);
  EXPECT_EQ(journal, std::vector<std::string>{"t.start"});
  EXPECT_NEAR(value, 4, kNear);
  // Half of the second is gone: 4 + (10 - 4) * 0.5 = 7. A start value read at creation would give
  // 5.
  Frames(5);
  EXPECT_NEAR(value, 7, kNear);
}

TEST_F(TweensTest, DefaultsAreGameTimeAndOutQuadAndOnlyUnscaledTweensRunAtTimeScaleZero) {
  struct Case {
    float timeScale;
    bool unscaled;
    float expected;  ///< after 0.5 s of real time, tweening 0 to 1 over 1 s
  };
  // Out-quad is 1 - (1 - t)^2. At half time that is 1 - 0.25 = 0.75; at time scale 0.5 only a
  // quarter of the game time has passed, which gives 1 - 0.5625 = 0.4375.
  const Case cases[] = {
      {1, false, 0.75f},  // out-quad at half way
      {0.5f, false, 0.4375f},
      {0, false, 0},
      {0, true, 0.75f},
  };
  for (const Case& c : cases) {
    float value = 0;
    Tween tween = Tweens::To<float>(
        owner, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f);
    if (c.unscaled) tween.SetUnscaled();
    engine.runtime().clock().SetTimeScale(c.timeScale);
    Frames(5);
    EXPECT_NEAR(value, c.expected, kNear) << "time scale " << c.timeScale;
    // The tween is only half way and refers to this pass's `value`, so it must go before the next
    // case steps any frames.
    tween.Kill();
  }
}

TEST_F(TweensTest, AnEmptySequenceCompletesOnItsFirstUpdate) {
  Sequence sequence = Tweens::NewSequence(owner).OnComplete([this] { journal.push_back("done"); });
  // Having nothing to play does not end a sequence at creation; the handle stays active until the
  // next update.
  EXPECT_TRUE(sequence.active());
  Frames();
  EXPECT_EQ(journal, std::vector<std::string>{"done"});
  EXPECT_FALSE(sequence.active());
}

TEST_F(TweensTest, TweensOfOnePropertyCoexistAndTheNewestWritesLast) {
  float value = 0;
  // In frame 1 this tween writes 1, and the newer one starts from that. After two frames the newer
  // one is at 1 + (-10 - 1) * 0.4 = -3.4, covering the 2 written just before it.
  Track(value, 10, 1, "old");
  Track(value, -10, 0.5f, "new");
  Frames(2);
  // The newer one's, which started from the 1 the older one had just written.
  EXPECT_NEAR(value, -3.4f, kNear);
  Frames(4);
  EXPECT_NEAR(value, 6, kNear);  // the newer one has ended; the older one goes on
  Frames(4);
  EXPECT_NEAR(value, 10, kNear);
  EXPECT_EQ(journal, (std::vector<std::string>{"old.start", "new.start", "new.complete", "new.kill",
                                               "old.complete", "old.kill"}));
}

TEST_F(TweensTest, TweensAndDelayedCallsRunWhileTheirObjectIsInactive) {
  SceneObject& door = SceneObject::Create("Door");
  // Switched off before either is made, so both creation and stepping have to work with an
  // inactive owner.
  door.SetActive(false);
  Tweens::MoveLocal(door, door.transform(), Vec3(0, 2, 0), 0.2f).SetEase(Ease::kLinear);
  Tweens::DelayedCall(door, 0.1f, [this] { journal.push_back("call"); });
  Frames(2);
  EXPECT_NEAR(door.transform().localPosition().y, 2, kNear);
  EXPECT_EQ(journal, std::vector<std::string>{"call"});
}

TEST_F(TweensTest, KillingIsSafeInsideCallbacks) {
  float a = 0, b = 0, c = 0, d = 0;
  Sequence sequence = Tweens::NewSequence(owner);
  // The sequence's first callback kills the sequence itself with completion, so "d" is taken to
  // its end without having played: it still gets start, complete and kill, in that order.
  sequence.AppendCallback([&] { sequence.Kill(true); }).Append(Track(d, 1, 1, "d"));
  Tween self = Track(a, 1, 1, "a");
  // The callback refers to the local handle, which is already assigned when the callback is added.
  self.OnUpdate([&] { self.Kill(); });
  // Ends all tweens from inside the update that is stepping them, including "b" itself and the
  // ones whose turn has not come.
  Track(b, 1, 1, "b").OnUpdate([&] { Tweens::KillAll(); });
  Track(c, 1, 1, "c");
  Tweens::DelayedCall(owner, 0.5f, [this] { journal.push_back("call"); });

  // Everything is over within the first frame; the other nine show that nothing comes back, the
  // delayed call at 0.5 s included. "c" is journalled as killed without ever having started.
  Frames(10);
  EXPECT_EQ(d, 1);              // completed by its sequence's first callback
  EXPECT_NEAR(a, 0.1f, kNear);  // moved once, then killed itself
  EXPECT_NEAR(b, 0.1f, kNear);
  EXPECT_EQ(c, 0);  // killed by b before its first step
  EXPECT_EQ(journal, (std::vector<std::string>{"d.start", "d.complete", "d.kill", "a.start",
                                               "a.kill", "b.start", "b.kill", "c.kill"}));
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweensTest, KillingEverythingTakesTheDelayedCallsToo) {
  Tweens::DelayedCall(owner, 0.1f, [this] { journal.push_back("scaled"); });
  Tweens::DelayedCall(owner, 0.1f, [this] { journal.push_back("unscaled"); }).SetUnscaled();
  // The count covers both clocks: one call waits on game time, the other on real time.
  EXPECT_EQ(Tweens::KillAll(), 2);
  Frames(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(TweensTest, DelayedCallsWaitOnTheirOwnClock) {
  engine.runtime().clock().SetTimeScale(0);
  Tweens::DelayedCall(owner, 0.25f, [this] { journal.push_back("game"); });
  Tweens::DelayedCall(owner, 0.25f, [this] { journal.push_back("real"); }).SetUnscaled();
  // 0.2 s of real time is short of the 0.25 s wait; the next frame, at 0.3 s, fires the unscaled
  // call. The other has gained nothing at time scale 0.
  Frames(2);
  EXPECT_TRUE(journal.empty());
  Frames();
  EXPECT_EQ(journal, std::vector<std::string>{"real"});
  engine.runtime().clock().SetTimeScale(1);
  // The game call starts its wait from zero here, so it too needs three frames to get past 0.25 s.
  Frames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TweensTest, ADestroyedOwnerTakesItsTweensWithoutAnyCallback) {
  SceneObject& holder = SceneObject::Create("Holder");
  SceneObject& moved = SceneObject::Create("Moved");
  float value = 0;
  Tweens::To<float>(
      holder, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
      .OnComplete([this] { journal.push_back("complete"); })
      .OnKill([this] { journal.push_back("kill"); });
  Tweens::DelayedCall(holder, 0.2f, [this] { journal.push_back("call"); });
  Tweens::NewSequence(holder).AppendInterval(1).OnComplete([this] { journal.push_back("seq"); });
  // Owned by something that lives, but moving a transform that goes.
  Tweens::MoveLocal(owner, moved.transform(), Vec3(1), 1).OnKill([this] {
    journal.push_back("moved.kill");
  });
  Frames();
  // Kept so that the exact comparison below shows that no setter ran after the holder was
  // destroyed.
  float reached = value;
  EXPECT_GT(reached, 0);

  DestroyImmediate(holder);
  DestroyImmediate(moved);
  // 1.2 s is longer than anything made above, so whatever had survived would have completed and
  // written to the journal. Unlike Kill, destruction does not even call OnKill.
  Frames(12);
  EXPECT_EQ(value, reached);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweensTest, LoopsRestartGoBackAndForthOrCarryOn) {
  struct Case {
    LoopKind kind;
    std::vector<float> values;  ///< after each 0.1 s frame, 0 to 1 over 0.4 s, three passes
  };
  // Twelve frames are three passes of four. A restart shows 0 at the end of a pass, since that
  // moment already belongs to the next one, and 1 only at the very end. Back and forth turns at 1
  // and at 0, and the incremental kind adds 1 to each new pass: frame 5 gives 1 + 0.25.
  const Case cases[] = {
      {LoopKind::kRestart, {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1}},
      {LoopKind::kYoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1}},
      {LoopKind::kIncremental,
       {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2, 2.25f, 2.5f, 2.75f, 3}},
  };
  for (const Case& c : cases) {
    journal.clear();
    float value = 0;
    Tween tween = Track(value, 1, 0.4f).SetLoops(3, c.kind);
    for (size_t i = 0; i < c.values.size(); ++i) {
      Frames();
      EXPECT_NEAR(value, c.values[i], kNear)
          << "loop kind " << static_cast<int>(c.kind) << ", frame " << i + 1;
    }
    EXPECT_FALSE(tween.active());
    // Start, complete and kill come once for the whole tween, not once a pass.
    EXPECT_EQ(journal, (std::vector<std::string>{"t.start", "t.complete", "t.kill"}));
  }

  journal.clear();
  float endless = 0;
  // A count of -1 never runs out: the 30 frames below are 3 s, or fifteen passes, without a
  // completion.
  Tween forever = Track(endless, 1, 0.2f).SetLoops(-1, LoopKind::kYoyo);
  Frames(30);
  EXPECT_TRUE(forever.active());
  EXPECT_EQ(journal, std::vector<std::string>{"t.start"});
}

TEST_F(TweensTest, RelativeTweensMoveByTheirEndValue) {
  float value = 5;
  Track(value, 2, 0.2f).SetRelative();
  SceneObject& box = SceneObject::Create("Box");
  box.transform().SetLocalPosition(Vec3(1, 1, 1));
  Tweens::MoveLocal(owner, box.transform(), Vec3(0, 3, 0), 0.2f).SetRelative();
  // Both tweens end after these 0.2 s, so the default easing of the box does not matter: 5 + 2 =
  // 7, and (1, 1, 1) + (0, 3, 0) = (1, 4, 1).
  Frames(2);
  EXPECT_NEAR(value, 7, kNear);
  EXPECT_NEAR(glm::distance(box.transform().localPosition(), Vec3(1, 4, 1)), 0, kNear);
}

TEST_F(TweensTest, RotationModesChooseTheWayRound) {
  struct Case {
    const char* name;
    RotateMode mode;
    Vec3 start, end;
    Vec3 atQuarter;  ///< Euler angles a quarter of the way, linear
  };
  // A quarter of the way from 350 to 30 by the short side is 350 + 40 / 4 = 360, the same as 0.
  // The short side to 720 is no turn at all, while full mode covers 720 / 4 = 180.
  const Case cases[] = {
      {"shortest wraps through 360", RotateMode::kShortest, {0, 0, 350}, {0, 0, 30}, {0, 0, 0}},
      {"shortest ignores whole turns", RotateMode::kShortest, {0, 0, 0}, {0, 0, 720}, {0, 0, 0}},
      {"full turns past 360", RotateMode::kFull, {0, 0, 0}, {0, 0, 720}, {0, 0, 180}},
      {"fast takes the shortest arc", RotateMode::kFast, {0, 0, 0}, {0, 80, 0}, {0, 20, 0}},
      {"adding turns about the own axis",
       RotateMode::kAddLocal,
       {0, 90, 0},
       {40, 0, 0},
       {10, 90, 0}},
  };
  for (const Case& c : cases) {
    SceneObject& part = SceneObject::Create(c.name);
    part.transform().SetLocalEulerAngles(c.start);
    Tweens::RotateLocal(owner, part.transform(), c.end, 0.4f, c.mode).SetEase(Ease::kLinear);
    Frames();
    // Compares the angle between the rotations, because different Euler angles can name the same
    // one, such as 360 and 0.
    EXPECT_LT(Maths::Angle(part.transform().localRotation(), Maths::Euler(c.atQuarter)), 0.01f)
        << c.name;
  }
}

TEST_F(TweensTest, AddedRotationsAboutOneAxisSum) {
  SceneObject& picture = SceneObject::Create("Picture");
  picture.transform().SetLocalEulerAngles(Vec3(0, 90, 0));
  Transform& t = picture.transform();
  // Three tweens of different lengths turn one transform. Each has to add its own share per frame;
  // one that wrote an absolute rotation would wipe out the others.
  Tweens::RotateLocal(owner, t, Vec3(0, 0, 30), 0.2f, RotateMode::kAddLocal);
  Tweens::RotateLocal(owner, t, Vec3(0, 0, 60), 0.4f, RotateMode::kAddLocal);
  Tweens::Rotate(owner, t, Vec3(0, 0, -10), 0.3f, RotateMode::kAddLocal);
  Frames(4);
  // 30 + 60 - 10 = 80. The added turn stands on the right of the product because it goes about the
  // object's own axis, after the starting 90 degrees.
  Quat expected = Maths::Euler(Vec3(0, 90, 0)) * Maths::AngleAxis(80, Maths::kForward);
  EXPECT_LT(Maths::Angle(t.localRotation(), expected), 0.01f);
}

TEST_F(TweensTest, SequencesPlaceTweensIntervalsAndCallbacksOnOneTimeline) {
  float x = 0, y = 0, z = 0;
  Sequence sequence = Tweens::NewSequence(owner);
  // The timeline in seconds: x1 and y from 0 to 0.2, a gap to 0.3 with the callback at its end, x2
  // from 0.3 to 0.5, and z from 0 to 0.1, placed at 0 although it is added last.
  sequence.Append(Track(x, 1, 0.2f, "x1"))
      .Join(Track(y, 1, 0.2f, "y"))
      .AppendInterval(0.1f)
      .AppendCallback([this] { journal.push_back("callback"); })
      .Append(Track(x, 3, 0.2f, "x2"))  // from wherever x is when it starts
      .Insert(0, Track(z, 1, 0.1f, "z"))
      .OnComplete([this] { journal.push_back("sequence.complete"); });
  x = -1;  // nothing has started: x1 reads this

  // x1 is half way from -1 to 1, hence 0.
  Frames();
  EXPECT_NEAR(x, 0, kNear);
  EXPECT_NEAR(y, 0.5f, kNear);
  EXPECT_NEAR(z, 1, kNear);
  Frames(2);
  EXPECT_NEAR(x, 1, kNear);
  EXPECT_NEAR(y, 1, kNear);
  // x2 started from the 1 that x1 left, so half way to 3 is 2.
  Frames();
  EXPECT_NEAR(x, 2, kNear);
  Frames();
  EXPECT_NEAR(x, 3, kNear);
  EXPECT_FALSE(sequence.active());
  // Members complete at their own ends but are killed only after the sequence completes. The kills
  // follow the timeline: z comes before x2, which was added earlier.
  EXPECT_EQ(journal, (std::vector<std::string>{"x1.start", "y.start", "z.start", "z.complete",
                                               "x1.complete", "y.complete", "callback", "x2.start",
                                               "x2.complete", "sequence.complete", "x1.kill",
                                               "y.kill", "z.kill", "x2.kill"}));
}

TEST_F(TweensTest, NestedSequencesPlayBackAndForth) {
  float x = 0;
  Sequence inner = Tweens::NewSequence(owner);
  inner.Append(Track(x, 1, 0.2f));
  Sequence outer = Tweens::NewSequence(owner);
  outer.Append(inner)
      .AppendCallback([this] { journal.push_back("end"); })
      .SetLoops(2, LoopKind::kYoyo)
      .OnComplete([this] { journal.push_back("complete"); });
  // The forward pass takes 0.2 s and the second one runs it backwards. The inner tween starts and
  // completes once; winding it back journals neither again.
  const float expected[] = {0.5f, 1, 0.5f, 0};
  for (float value : expected) {
    Frames();
    EXPECT_NEAR(x, value, kNear);
  }
  // The callback fires as the playhead passes it, both ways.
  EXPECT_EQ(journal, (std::vector<std::string>{"t.start", "t.complete", "end", "end", "complete",
                                               "t.kill"}));
}

TEST_F(TweensTest, KillingFindsTweensByTargetIdOrHandle) {
  float values[6] = {};
  // Names each tween after its index, so that the journal tells which one an event belongs to.
  auto make = [&](int i) { return Track(values[i], 1, 1, std::to_string(i)); };
  int target = 0;
  make(0).SetTarget(&target);
  make(1).SetId("door");
  make(2).SetId(7);
  make(3).SetId(this);
  Tween one = make(4);
  // Has to survive KillId("door"), which shows that text ids match as a whole and not by their
  // beginning.
  make(5).SetId("door2");

  EXPECT_EQ(Tweens::KillTarget(&target), 1);
  EXPECT_EQ(Tweens::KillId("door"), 1);
  EXPECT_EQ(Tweens::KillId(7), 1);
  EXPECT_EQ(Tweens::KillId(this), 1);
  EXPECT_EQ(Tweens::KillId("nobody"), 0);
  // This tween has not had a frame yet, so ending it now also delivers the start it had not
  // reached.
  one.Kill(true);  // to its end at once, completion included
  EXPECT_EQ(values[4], 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"0.kill", "1.kill", "2.kill", "3.kill", "4.start",
                                               "4.complete", "4.kill"}));
  Frames();
  EXPECT_EQ(Tweens::activeCount(), 1);
  EXPECT_GT(values[5], 0);
}

TEST_F(TweensTest, KillTargetFindsTheTransformTweens) {
  SceneObject& box = SceneObject::Create("Box");
  Tweens::MoveLocal(owner, box.transform(), Vec3(1), 1);
  Tweens::Scale(owner, box.transform(), Vec3(2), 1);
  Tweens::RotateLocal(owner, box.transform(), Vec3(0, 90, 0), 1);
  // None of the three was given a target by SetTarget: the transform they change is their target
  // already.
  EXPECT_EQ(Tweens::KillTarget(&box.transform()), 3);
}

TEST_F(TweensTest, AHandleToAnEndedTweenDoesNothing) {
  float first = 0, second = 0;
  Tween old = Track(first, 1, 0);
  Frames();
  EXPECT_FALSE(old.active());
  // The record is reused; the old handle still names nothing.
  Tween fresh = Track(second, 1, 1);
  // Had any of these calls reached the tween that reuses the record, the 5 s delay alone would
  // have kept `second` at 0 below.
  old.SetDelay(5).SetLoops(-1).OnComplete([this] { journal.push_back("stale"); });
  old.Kill();
  EXPECT_TRUE(fresh.active());
  Frames();
  EXPECT_NEAR(second, 0.1f, kNear);
}

TEST_F(TweensTest, ACurveCanEaseInsteadOfAnEaseKind) {
  float value = 0;
  // Out and back: the curve ends where it began.
  AnimationCurve punch{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
  Tweens::To<float>(
      owner, [&value] { return value; }, [&value](float v) { value = v; }, 2.0f, 0.4f)
      .SetEase(punch);
  // Half time is the curve's peak of 1, so the value is the full 2; at the end the curve is back
  // at 0, and so is the value, although the tween was given 2 as its end.
  Frames(2);
  EXPECT_NEAR(value, 2, kNear);
  Frames(2);
  EXPECT_NEAR(value, 0, kNear);
}

TEST_F(TweensTest, ACallbackThatThrowsEndsOnlyItsTween) {
  LogCapture log;
  float a = 0, b = 0;
  Track(a, 1, 1).OnUpdate([] { throw std::runtime_error("broken"); });
  Track(b, 1, 1, "b");
  // In the first frame "a" moves to 0.1 and then its callback throws. It gets no second step,
  // hence the single log entry, while "b" goes on to 0.2.
  Frames(2);
  EXPECT_NEAR(a, 0.1f, kNear);
  EXPECT_NEAR(b, 0.2f, kNear);
  EXPECT_EQ(log.Count("broken"), 1);
  EXPECT_EQ(engine.runtime().caughtCount(), 1);
}

TEST_F(TweensTest, BeyondItsCapacityThePoolGrowsAndSaysSo) {
  LogCapture log;
  Tweens::SetCapacity(2, 1);
  float values[4] = {};
  // Four tweens exceed the capacity set above, yet all run to their end and the advice is logged
  // once, not once for each extra tween.
  for (float& value : values) Track(value, 1, 0.1f);
  Frames();
  for (float value : values) EXPECT_EQ(value, 1);
  EXPECT_EQ(log.Count("raise the tween capacity"), 1);
}

TEST_F(TweensTest, ASequenceTakesOnlyTweensThatHaveNotPlayed) {
  LogCapture log;
  float value = 0;
  Tween played = Track(value, 1, 1);
  Frames();
  Sequence sequence = Tweens::NewSequence(owner);
  // Two refusals, each logged as an error: the first tween has already been stepped, and a
  // sequence cannot contain itself. The refused tween goes on playing by itself.
  sequence.Append(played).Append(sequence);
  EXPECT_EQ(log.errors.size(), 2u);
  EXPECT_TRUE(played.active());
}

}  // namespace
}  // namespace tipper
