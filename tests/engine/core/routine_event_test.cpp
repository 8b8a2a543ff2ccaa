/*
 * Checks routines, which pause and go on in later frames, and events, whose listeners are added in
 * code or wired up from JSON. Worker serves both: its coroutines log the steps they reach, and its
 * fields and operations can be found by name. Frame moves the clock by 0.1 s unless told otherwise
 * and resumes routines after the frame hooks and delayed calls, so the tests measure a wait by
 * counting frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

class Worker : public Component {
 public:
  // The wired JSON refers to these names, as in "Worker.Add" and "Worker.done".
  static void Describe(Type<Worker>& type) {
    type.Field("done", &Worker::done)
        .Field("fired", &Worker::fired)
        .Operation("Add", &Worker::Add)
        .Operation("Count", &Worker::Count);
  }
  void Add(int amount) { total += amount; }
  int Count() const { return total; }

  // The routine keeps only the pointer while it is paused, so the log must outlive it. Awaiting
  // Inner runs Inner's first step in the same frame, and this routine goes on in the frame in
  // which Inner ends.
  Routine Steps(std::vector<std::string>* log) {
    log->push_back("first");
    co_await NextFrame();
    log->push_back("second");
    co_await Seconds(1);
    log->push_back("after a second");
    co_await Inner(log);
    log->push_back("after inner");
  }
  Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner");
    co_await NextFrame();
    log->push_back("inner done");
  }
  // The wait comes first so that the exception is thrown while a frame resumes the routine, not
  // inside StartRoutine.
  Routine Failing() {
    co_await NextFrame();
    throw std::runtime_error("broken step");
  }
  Routine RealWait(std::vector<std::string>* log) {
    co_await RealSeconds(0.5);
    log->push_back("real");
  }

  int total = 0;
  bool done = false;
  Event<int> fired;
};

class RoutineEventTest : public testing::Test {
 protected:
  RoutineEventTest() { runtime.types().Register<Worker>("Worker"); }
  void Frame(double seconds = 0.1) {
    runtime.clock().BeginFrame(seconds);
    runtime.RunStarts();
    runtime.RunFrameHooks();
    runtime.RunDelayedCalls();
    runtime.RunRoutines();
    runtime.RunEndOfFrameRoutines();
    runtime.RunDestruction();
  }
  Runtime runtime;
};

TEST_F(RoutineEventTest, RoutinesRunTheirFirstStepAtOnceThenAcrossFrames) {
  Worker& w = SceneObject::Create("W").AddComponent<Worker>();
  std::vector<std::string> log;
  w.StartRoutine(w.Steps(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  Frame();
  EXPECT_EQ(log.back(), "second");
  for (int i = 0; i < 9; ++i) Frame();  // 0.9 s
  EXPECT_EQ(log.back(), "second");
  // Ten additions of 0.1 can come out just under 1 in floating point, so the wait has to allow for
  // rounding to end on this frame.
  Frame();  // a second after the wait began, summed from ten frames
  EXPECT_EQ(log.back(), "inner");
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "after a second", "inner",
                                           "inner done", "after inner"}));
}

TEST_F(RoutineEventTest, RoutinesEndWithTheirOwnerAndTheSafetyNetCatchesThem) {
  SceneObject& object = SceneObject::Create("W");
  Worker& w = object.AddComponent<Worker>();
  std::vector<std::string> log;
  w.StartRoutine(w.Steps(&log));
  // The first step has already run inside StartRoutine. Hiding the object drops the rest, and
  // showing it again does not bring the routine back.
  object.SetActive(false);  // routines stop with their object
  object.SetActive(true);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));

  LogCapture capture;
  w.StartRoutine(w.Failing());
  Frame();
  EXPECT_EQ(runtime.caughtCount(), 1);
  EXPECT_TRUE(capture.Contains("broken step"));
}

TEST_F(RoutineEventTest, RealTimeWaitsIgnoreTheTimeScale) {
  Worker& w = SceneObject::Create("W").AddComponent<Worker>();
  std::vector<std::string> log;
  runtime.clock().SetTimeScale(0);
  w.StartRoutine(w.RealWait(&log));
  // Six frames make 0.6 s of real time, past the 0.5 s wait, while game time stays at 0.
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
}

TEST_F(RoutineEventTest, ListenersCanBeRemovedAndAddedWhileRaised) {
  Event<int> event;
  std::vector<std::string> heard;
  // Declared ahead of the first listener, which captures it by reference, because the number to
  // remove is known only once the second listener has been added.
  int second = 0;
  int first = event.AddListener([&](int v) {
    heard.push_back("first " + std::to_string(v));
    event.RemoveListener(second);
    event.AddListener([&](int w) { heard.push_back("late " + std::to_string(w)); });
  });
  second = event.AddListener([&](int) { heard.push_back("second"); });
  event.Raise(1);
  // The second listener is removed before its turn and must stay silent. The late one joins during
  // the raise and is heard only from the next raise on.
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1"}));
  event.RemoveListener(first);
  event.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "late 2"}));
}

TEST_F(RoutineEventTest, OwnedListenersGoWithTheirOwner) {
  Event<> event;
  int calls = 0;
  SceneObject& owner = SceneObject::Create("Owner");
  // Naming an owner ties the listener to it, so nobody has to remove it by number when the owner
  // is destroyed.
  event.AddListener(owner, [&] { ++calls; });
  event.Raise();
  DestroyImmediate(owner);
  event.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.listenerCount(), 0u);
}

TEST_F(RoutineEventTest, WiredCallsCallOperationsSetFieldsAndFindByType) {
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& target = SceneObject::Create("Target", &root);
  Worker& receiver = target.AddComponent<Worker>();
  Worker& source = root.AddComponent<Worker>();

  // The first call has fixed arguments and adds 5, and the second takes the event's own value, 2,
  // which makes 7. The second also shows that an operation can be named without its type.
  std::optional<Json> calls = Json::Parse(R"([
    {"target": "Target", "call": "Worker.Add", "args": [5]},
    {"target": "Target", "call": "Add"},
    {"find": "Worker", "set": "Worker.done", "value": true}
  ])");
  ReadContext context("test.json");
  context.SetObject(&root);
  source.type().FindField("fired")->Read(&source, *calls, context);
  // Targets are looked up here, after reading, so the errors are checked and the event is raised
  // only after this step.
  context.ResolveReferences();
  ASSERT_TRUE(context.errors().empty()) << context.errors().front();

  source.fired.Raise(2);  // the event's own argument reaches the call without args
  EXPECT_EQ(receiver.total, 7);
  // `find` takes the first Worker in the scene: the root's.
  EXPECT_TRUE(source.done);

  // Each entry is wrong in its own way: an object that does not exist, an operation the type lacks
  // and an unknown type. One bad entry must not hide the next, so three errors are expected, each
  // naming the source and the object.
  std::optional<Json> broken = Json::Parse(R"([
    {"target": "Nowhere", "call": "Worker.Add"},
    {"call": "Worker.Missing"},
    {"call": "Nope.Add"}
  ])");
  ReadContext bad("broken.json");
  bad.SetObject(&root);
  bad.SetField("Worker.fired");
  source.type().FindField("fired")->Read(&source, *broken, bad);
  bad.ResolveReferences();
  ASSERT_EQ(bad.errors().size(), 3u);
  for (const std::string& e : bad.errors())
    EXPECT_NE(e.find("broken.json: Root"), std::string::npos);
}

TEST_F(RoutineEventTest, OperationsTakeArgumentsOfAnyKindOrNone) {
  Worker& w = SceneObject::Create("W").AddComponent<Worker>();
  const OperationInfo* add = w.type().FindOperation("Add");
  Arg fromJson(Json(3));
  Arg fromFloat(2.9f);
  add->invoke(w, {&fromJson, 1});
  add->invoke(w, {&fromFloat, 1});
  add->invoke(w, {});  // no argument: the default
  // The JSON argument adds 3, 2.9 is cut to 2 and the missing argument adds 0, which makes 5.
  EXPECT_EQ(w.total, 5);
  // The result of an operation comes back through invoke as well, here from a const method.
  EXPECT_EQ(w.type().FindOperation("Count")->invoke(w, {}).AsInt(), 5);
}

}  // namespace
}  // namespace tipper
