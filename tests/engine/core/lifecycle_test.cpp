/*
 * Checks when and in what order the runtime calls component hooks, delayed calls and named
 * operations, and how objects are copied, found and destroyed. Recorder components append their
 * label and the hook's name to one shared journal, which the tests compare whole or search for
 * entries. The journal is global, so the fixture empties it before each test, and many tests empty
 * it again once their setup has run. Frame runs the runtime's phases in a fixed order, and the
 * expected journals depend on that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

std::vector<std::string> journal;

/// Writes every hook it gets into the journal.
class Recorder : public Component {
 public:
  // Invoke and SendMessage reach Ping by the string given here, so renaming it means changing the
  // tests' strings too.
  static void Describe(Type<Recorder>& type) {
    type.Field("label", &Recorder::label).Operation("Ping", &Recorder::Ping);
  }
  void Ping() { journal.push_back(label + ".Ping"); }

  std::string label = "r";
  // Counted apart from the journal, so clearing the journal does not reset it.
  int frames = 0;

  void OnCreate() override { journal.push_back(label + ".OnCreate"); }
  void OnEnable() override { journal.push_back(label + ".OnEnable"); }
  void OnStart() override { journal.push_back(label + ".OnStart"); }
  void OnFrame() override {
    ++frames;
    journal.push_back(label + ".OnFrame");
  }
  void OnDisable() override { journal.push_back(label + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

/// No hooks at all: the engine learns not to call it.
class Quiet : public Component {
 public:
  static void Describe(Type<Quiet>&) {}
};

/// Runs before everything else.
class Early : public Component {
 public:
  // Recorder sets no order, and -100 comes ahead of it even when an Early is created after a
  // Recorder.
  static void Describe(Type<Early>& type) { type.Order(-100); }
  void OnFrame() override { journal.push_back("early"); }
};

// Its reference is never set, so each OnFrame goes through an empty Ref and throws. That gives the
// runtime's catch something to catch in every frame.
class Thrower : public Component {
 public:
  static void Describe(Type<Thrower>&) {}
  Ref<SceneObject> missing;
  void OnFrame() override { missing->SetName("never"); }
};

class LifecycleTest : public testing::Test {
 protected:
  // A type is registered before a component of it is added. Tests with component classes of their
  // own register them in the test body.
  LifecycleTest() {
    journal.clear();
    runtime.types().Register<Recorder>("Recorder");
    runtime.types().Register<Quiet>("Quiet");
    runtime.types().Register<Early>("Early");
    runtime.types().Register<Thrower>("Thrower");
  }

  /// The phases of a frame that concern components.
  void Frame(double seconds = 1.0 / 60) {
    // The clock moves first, so the phases after it work with this frame's time.
    runtime.clock().BeginFrame(seconds);
    runtime.RunStarts();
    runtime.RunFrameHooks();
    runtime.RunDelayedCalls();
    runtime.RunRoutines();
    runtime.RunLateHooks();
    runtime.RunEndOfFrameRoutines();
    // Destruction comes last, which is why an object passed to Destroy before a frame still gets
    // its OnFrame in that frame.
    runtime.RunDestruction();
  }

  Runtime runtime;
};

TEST_F(LifecycleTest, CreateAndEnableRunInsideTheCallStartWaitsForTheFrame) {
  SceneObject& object = SceneObject::Create("A");
  Recorder& r = object.AddComponent<Recorder>();
  EXPECT_EQ(journal, (std::vector<std::string>{"r.OnCreate", "r.OnEnable"}));
  r.label = "set-between";  // a creator may set fields before OnStart
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"r.OnCreate", "r.OnEnable", "set-between.OnStart",
                                               "set-between.OnFrame"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoHooksUntilShown) {
  SceneObject& parent = SceneObject::Create("Parent");
  parent.SetActive(false);
  SceneObject& child = SceneObject::Create("Child", &parent);
  // The child is active itself, but its parent is not, so even OnCreate is held back. Activating
  // the parent later runs OnCreate and OnEnable inside that call.
  Recorder& r = child.AddComponent<Recorder>();
  Frame();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.OnCreate", "r.OnEnable"}));
  Frame();
  EXPECT_EQ(r.frames, 1);

  // A disabled component on an active object: created, never enabled.
  journal.clear();
  SceneObject& other = SceneObject::Create("Other");
  // Hiding the object first leaves time to disable the component. On an active object AddComponent
  // would already have run OnEnable.
  other.SetActive(false);
  Recorder& off = other.AddComponent<Recorder>();
  off.label = "off";
  off.SetEnabled(false);
  other.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"off.OnCreate"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndDisablesFirst) {
  SceneObject& object = SceneObject::Create("A");
  object.AddComponent<Recorder>();
  SceneObject& child = SceneObject::Create("Child", &object);
  child.AddComponent<Recorder>().label = "c";
  Ref<SceneObject> ref(&object);
  Ref<SceneObject> childRef(&child);
  Frame();
  journal.clear();

  Destroy(object);
  EXPECT_TRUE(ref);  // still there until the frame ends
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  // Destroying the parent takes the child with it. The whole tree is disabled before the first
  // OnDestroy, with the parent ahead of the child in both passes.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.OnFrame", "c.OnFrame", "r.OnDisable",
                                               "c.OnDisable", "r.OnDestroy", "c.OnDestroy"}));
  // A Ref to a destroyed object throws when used and does not reach the dead object.
  EXPECT_THROW(ref->SetName("x"), EmptyRefError);
}

TEST_F(LifecycleTest, HooksRunInTypeOrderThenCreationOrder) {
  SceneObject::Create("1").AddComponent<Recorder>().label = "first";
  SceneObject::Create("2").AddComponent<Early>();
  SceneObject::Create("3").AddComponent<Recorder>().label = "second";
  Frame();
  // The first frame also wrote the OnStart entries. Clearing them leaves the plain frame order to
  // compare.
  journal.clear();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"early", "first.OnFrame", "second.OnFrame"}));
}

TEST_F(LifecycleTest, ComponentsWithoutFrameHooksLeaveTheFrameList) {
  for (int i = 0; i < 10; ++i) SceneObject::Create("q").AddComponent<Quiet>();
  Frame();  // the base hook runs once per instance, then never again
  EXPECT_EQ(runtime.frameHookCount(), 0u);
  // One more instance, added after the type has been through a frame, must not stay in the list
  // either.
  SceneObject::Create("q").AddComponent<Quiet>();
  Frame();
  EXPECT_EQ(runtime.frameHookCount(), 0u);
}

TEST_F(LifecycleTest, SafetyNetLogsTheObjectAndGoesOn) {
  LogCapture log;
  SceneObject& bad = SceneObject::Create("Bad");
  bad.AddComponent<Thrower>();
  SceneObject::Create("Good").AddComponent<Recorder>();
  Frame();
  Frame();
  // Two frames give two catches: a component that throws is called again in the next frame, and
  // the Recorder created after it still gets both of its hooks.
  EXPECT_EQ(runtime.caughtCount(), 2);
  EXPECT_TRUE(log.Contains("OnFrame of Bad:Thrower"));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.OnFrame"), 2);
}

TEST_F(LifecycleTest, DisablingDuringTheWalkStopsLaterHooksAtOnce) {
  SceneObject& a = SceneObject::Create("A");
  SceneObject& b = SceneObject::Create("B");
  a.AddComponent<Recorder>().label = "a";
  Recorder& rb = b.AddComponent<Recorder>();
  rb.label = "b";
  Frame();
  // Destroying b immediately from a's frame hook must not call b afterwards.
  class Killer : public Component {
   public:
    static void Describe(Type<Killer>&) {}
    Ref<SceneObject> victim;
    void OnFrame() override {
      // Once the victim is gone the Ref tests false. Without this check the next frame would use
      // an empty Ref and throw.
      if (victim) DestroyImmediate(*victim);
    }
  };
  runtime.types().Register<Killer>("Killer");
  a.AddComponent<Killer>().victim = Ref<SceneObject>(&b);
  Frame();  // Killer starts this frame; it kills b next frame
  journal.clear();
  Frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.OnFrame"), 0);
}

TEST_F(LifecycleTest, InvokeRunsLaterInGameTimeAndNeverInline) {
  SceneObject& object = SceneObject::Create("A");
  Recorder& r = object.AddComponent<Recorder>();
  // Even a delay of 0 waits for the delayed calls of the next frame.
  r.Invoke("Ping", 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Ping"), 0);
  Frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Ping"), 1);
  // OnStart comes before the delayed call.
  auto start = std::find(journal.begin(), journal.end(), "r.OnStart");
  auto ping = std::find(journal.begin(), journal.end(), "r.Ping");
  // Both iterators point into the same vector, so the smaller one is the earlier entry.
  EXPECT_LT(start, ping);

  // Game time: at time scale 0 it never falls due.
  journal.clear();
  r.Invoke("Ping", 0.5f);
  runtime.clock().SetTimeScale(0);
  // These 60 frames last one real second, twice the delay, yet game time stands still.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Ping"), 0);
  runtime.clock().SetTimeScale(1);
  // The delay of 0.5 s is 30 frames of 1/60 s, and one more is run to spare.
  for (int i = 0; i < 31; ++i) Frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Ping"), 1);

  // Dropped with its owner.
  journal.clear();
  r.Invoke("Ping", 0.1f);
  Destroy(object);
  // The call would fall due after about 6 frames. The owner goes at the end of the first, and 20
  // frames leave ample time for a stray call to show.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Ping"), 0);
}

TEST_F(LifecycleTest, AWholeNumberOfFramesFallsDueOnTheSameFrameHoweverLongTheGameHasRun) {
  SceneObject& object = SceneObject::Create("A");
  Recorder& r = object.AddComponent<Recorder>();
  // The rounds share one runtime, so the frames add up: the last Invoke comes after more than
  // 10000 of them. Thirty frames of 1/30 s make one second, but the sums round differently as the
  // time grows, and a bare comparison could fall due a frame early or late.
  for (int before : {0, 1, 4, 61, 1000, 9001}) {
    for (int i = 0; i < before; ++i) Frame(1.0 / 30);
    journal.clear();
    r.Invoke("Ping", 1.0f);
    int frames = 0;
    // The limit of 40 ends the loop if the call never comes, and the count then fails the check.
    while (std::count(journal.begin(), journal.end(), "r.Ping") == 0 && frames < 40) {
      Frame(1.0 / 30);
      ++frames;
    }
    EXPECT_EQ(frames, 30) << "after " << before << " frames";
  }
}

TEST_F(LifecycleTest, SendMessageReachesEveryComponentWithTheOperation) {
  SceneObject& object = SceneObject::Create("A");
  object.AddComponent<Recorder>().label = "one";
  // A component without the operation sits between the two that have it and must not stop the
  // message.
  object.AddComponent<Quiet>();
  object.AddComponent<Recorder>().label = "two";
  EXPECT_TRUE(object.SendMessage("Ping"));
  EXPECT_FALSE(object.SendMessage("Nobody"));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "one.Ping"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "two.Ping"), 1);
  object.SetActive(false);
  // An inactive object takes no messages, so the result is false although it has the operation.
  EXPECT_FALSE(object.SendMessage("Ping"));
}

TEST_F(LifecycleTest, InstantiateRemapsReferencesInsideTheCopy) {
  // One reference points into the copied tree and the other out of it. The copy must point the
  // first at its own Arm and leave the second on the same object as the original.
  class Pointer : public Component {
   public:
    static void Describe(Type<Pointer>& type) {
      type.Field("inside", &Pointer::inside).Field("outside", &Pointer::outside);
    }
    Ref<Transform> inside;
    Ref<SceneObject> outside;
  };
  runtime.types().Register<Pointer>("Pointer");
  SceneObject& elsewhere = SceneObject::Create("Elsewhere");
  SceneObject& original = SceneObject::Create("Original");
  SceneObject& arm = SceneObject::Create("Arm", &original);
  arm.transform().SetLocalPosition({1, 2, 3});
  Pointer& p = original.AddComponent<Pointer>();
  p.inside = Ref<Transform>(&arm.transform());
  p.outside = Ref<SceneObject>(&elsewhere);

  SceneObject& copy = Instantiate(original);
  Pointer* q = copy.GetComponent<Pointer>();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->inside.get(), &copy.FindChild("Arm")->transform());
  EXPECT_EQ(q->outside.get(), &elsewhere);
  EXPECT_EQ(copy.FindChild("Arm")->transform().localPosition(), Vec3(1, 2, 3));
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnlyButDisabledComponents) {
  SceneObject& a = SceneObject::Create("A");
  Recorder& r = a.AddComponent<Recorder>();
  r.SetEnabled(false);
  SceneObject& hidden = SceneObject::Create("Hidden");
  hidden.AddComponent<Recorder>();
  hidden.SetActive(false);
  SceneObject& kept = SceneObject::Create("Kept");
  kept.SetTag("Parent");
  // An object kept across loads must still be found by its tag.
  KeepAcrossLoads(kept);

  // The disabled Recorder on A counts, and the one on the inactive object does not. Passing true
  // adds that one, which makes 2.
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(FindObject("A"), &a);
  EXPECT_EQ(FindObject("Hidden"), nullptr);
  EXPECT_EQ(FindWithTag("Parent"), &kept);
}

}  // namespace
}  // namespace tipper
