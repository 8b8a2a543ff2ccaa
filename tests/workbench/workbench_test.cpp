/*
 * Drives a Workbench object inside the test process, so the tests can look at the engine and the
 * app as well as at the replies. The fixture registers the component types Probe and Starter,
 * which its scenes and templates use by name, and sends each command line through Execute and back
 * through the JSON parser. Do is the base for Ok, Error and Value, and each call to one of them
 * runs its command again. Game time passes by commands such as wait and until, at 30 frames a
 * second, which is why frame counts can be checked exactly.
 */
#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "game/services/sdk_manager.h"
#include "platform/device.h"
#include "platform/preferences.h"

// The workbench driven in process, with component types of the tests' own
// registered the way the game registers its types.

namespace tipper {
namespace {

class Probe : public Component {
 public:
  // The names given here are the ones commands use. pings is not among them, so it shows only
  // through what Ping returns.
  static void Describe(Type<Probe>& type) {
    type.Field("label", &Probe::label)
        .Field("power", &Probe::power)
        .Field("link", &Probe::link)
        .Field("pressed", &Probe::pressed)
        .Operation("Ping", &Probe::Ping)
        .Operation("Add", &Probe::Add)
        .Operation("Explode", &Probe::Explode);
  }
  // A label of "fresh" proves that the reset hook ran, since the member's own default is an empty
  // text.
  void OnReset() override { label = "fresh"; }
  // Counts first and then returns, so the first call on a component answers 1.
  int Ping() { return ++pings; }
  int Add(int a, int b) { return a + b; }
  // Gives the call command an exception to turn into a failed reply.
  void Explode() { throw std::runtime_error("boom"); }

  std::string label;
  int power = 1;
  int pings = 0;
  Ref<SceneObject> link;
  Event<> pressed;
};

/// The first scene: notes a saved volume as it is created, then moves on.
class Starter : public Component {
 public:
  static void Describe(Type<Starter>& type) {
    type.Field("next", &Starter::next)
        .Field("after", &Starter::after)
        .Field("volumeAtStart", &Starter::volumeAtStart)
        .Operation("Next", &Starter::Next);
  }
  // The value is read once, at creation, so a preference has to be written before the first frame
  // to be seen. The fallback of -1 would show that none was there.
  void OnCreate() override { volumeAtStart = Prefs().GetFloat("volume", -1); }
  // Invoke takes the method by the text "Next", the same name that Describe registers; the two
  // must stay alike.
  void OnStart() override { Invoke("Next", after); }
  void Next() { Engine::Get().scenes().LoadScene(next); }

  std::string next;
  float after = 1;  ///< seconds
  // Neither this 0 nor the fallback -1 equals the 0.25 a test saves, so each outcome can be told
  // apart.
  float volumeAtStart = 0;
};

std::filesystem::path Fixtures(const char* name) {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return std::filesystem::path(root ? root : "tests/fixtures") / "workbench" / name;
}

class WorkbenchTest : public testing::Test {
 protected:
  // Static because the constructor calls it to build bench, before the fixture's own members
  // exist.
  static WorkbenchOptions Options() {
    WorkbenchOptions options;
    options.game.overlays = {Fixtures("game")};
    options.fps = 30;
    // Five minutes before the new year, so that a wait of 300 seconds carries the date over it.
    options.date = DateTime::Parse("2026-12-31T23:55:00");
    return options;
  }

  WorkbenchTest() : bench(Options()) {
    // Registered before any command runs, because the first frames already bring up a scene with a
    // Starter in it.
    TypeRegistry& types = bench.engine().runtime().types();
    types.Register<Probe>("Probe");
    types.Register<Starter>("Starter");
  }

  /// Runs a command and reads its reply back, as a script would.
  Json Do(std::string_view line) {
    std::optional<Reply> reply = bench.Execute(line);
    EXPECT_TRUE(reply) << line;
    // Without a reply the text "null" is parsed instead, so the checks below fail cleanly and the
    // test goes on.
    std::optional<Json> parsed = Json::Parse(reply ? reply->Line() : "null");
    EXPECT_TRUE(parsed && (*parsed)["ok"].IsBool()) << line;
    EXPECT_TRUE(!parsed || (*parsed)["ok"].AsBool() || (*parsed)["error"].IsString()) << line;
    return parsed ? *parsed : Json();
  }
  bool Ok(std::string_view line) { return Do(line)["ok"].AsBool(); }
  std::string Error(std::string_view line) { return Do(line)["error"].AsString(); }
  // The value is given as JSON, so a text keeps its quotes: "\"Bob\"" for a text, but "3" for a
  // number.
  std::string Value(std::string_view line) { return Do(line)["value"].Dump(); }

  Workbench bench;
};

TEST_F(WorkbenchTest, APreferenceWrittenBeforeTheFirstFrameIsThereAtStartUp) {
  EXPECT_EQ(Value("pref volume"), "null");
  EXPECT_EQ(Value("pref volume 0.25"), "0.25");
  EXPECT_EQ(bench.frames(), 0);  // writing ran nothing
  // 0.1 s is 3 frames at 30 a second, enough for the first scene to create its Starter.
  EXPECT_TRUE(Ok("wait 0.1"));
  EXPECT_EQ(Value("get Boot Starter volumeAtStart"), "0.25");

  // The splash moves on after 0.95 s of game time, not before.
  EXPECT_NE(Error("until scene Garage 0.5").find("the scene is \"Splash\""), std::string::npos);
  // The failed wait above has used up its own 0.5 s of game time, so this one goes on from there
  // and not from the start.
  EXPECT_TRUE(Ok("until scene Garage"));
  // The splash starts in frame 2 (1/15 s) and calls 0.95 s later: frame 31 (1.033 s).
  EXPECT_EQ(bench.frames(), 31);
  EXPECT_EQ(Value("pref volume"), "0.25");
}

TEST_F(WorkbenchTest, PreferencesKeepTheKindsTheGameSaves) {
  struct Case {
    const char* write;
    const char* readBack;
  };
  // The reply shows the value as kept, not the word as typed: true comes back as 1. Single quotes
  // leave the inner double quotes in the word, so '"7"' is the text 7 and not the number. The null
  // comes last because it removes the key.
  const Case cases[] = {
      {"pref n 3", "3"},         {"pref n true", "1"},        {"pref n 2.5", "2.5"},
      {"pref n Bob", "\"Bob\""}, {"pref n '\"7\"'", "\"7\""}, {"pref n '\"[1,2]\"'", "\"[1,2]\""},
      {"pref n null", "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(c.write), c.readBack) << c.write;
  EXPECT_FALSE(Ok("pref n [1,2]"));
  // 3000000000 is above 2147483647, the largest 32-bit whole number.
  EXPECT_FALSE(Ok("pref n 3000000000"));
  // Holds only if null took the key away and neither refused write put it back.
  EXPECT_FALSE(bench.app().preferences().HasKey("n"));
}

TEST_F(WorkbenchTest, TimeMovesOnlyInsideCommandsAndTheDateMovesWithIt) {
  EXPECT_EQ(LocalNow().ToText(), "2026-12-31T23:55:00");
  for (const char* still : {"screen", "tree", "types", "pref a 1", "stats", "outbox", "wait 0"}) {
    EXPECT_TRUE(Ok(still)) << still;
  }
  EXPECT_EQ(bench.frames(), 0);
  EXPECT_TRUE(Ok("wait 300"));
  // 300 seconds at 30 frames a second make 9000 frames, and 23:55 plus five minutes is midnight.
  EXPECT_EQ(bench.frames(), 300 * 30);
  EXPECT_EQ(LocalNow().ToText(), "2027-01-01T00:00:00");

  Json stats = Do("stats");
  // The loop above has already asked for stats, which starts the figures again, so these frames
  // are those of the long wait alone.
  EXPECT_EQ(stats["frames"].AsInt(), 300 * 30);
  // Times and memory differ from machine to machine, so they are compared only with each other or
  // with zero.
  EXPECT_GE(stats["worstMs"].AsNumber(), stats["logicMs"].AsNumber());
  EXPECT_EQ(stats["objects"].AsInt(), 2);  // the garage's floor and shelf
  EXPECT_GT(stats["rssMb"].AsNumber(), 0);
  EXPECT_EQ(Do("stats")["frames"].AsInt(), 0);  // figures since last asked

  Json screen = Do("screen");
  EXPECT_EQ(screen["scene"].AsString(), "Garage");
  EXPECT_EQ(screen["timeScale"].AsNumber(), 1);
  EXPECT_EQ(screen["size"].Dump(), "[1280,720]");
  EXPECT_FALSE(Ok("wait soon"));
  EXPECT_FALSE(Ok("wait -1"));
}

TEST_F(WorkbenchTest, ASeedStartsTheRandomnessAgainNowOrWithEachScene) {
  Random& random = bench.engine().runtime().random();
  // A separate generator with the same seed supplies the expected first number.
  const uint64_t first = Random(5).Next();
  EXPECT_TRUE(Ok("seed 5"));
  EXPECT_EQ(random.Next(), first);
  EXPECT_TRUE(Ok("seed 5 scenes"));
  // Draws one number so that the generator is past its start; the match after the load then proves
  // that the load seeded it again.
  random.Next();
  EXPECT_TRUE(Ok("load Garage"));
  EXPECT_EQ(random.Next(), first);  // the garage here draws nothing
  for (const char* bad : {"seed -1", "seed 1.5", "seed many", "seed 1 levels"}) {
    EXPECT_FALSE(Ok(bad)) << bad;
  }
}

TEST_F(WorkbenchTest, ComponentsCanBeInspectedChangedAndRunByHand) {
  EXPECT_EQ(Do("create Props/Rig")["path"].AsString(), "Rig");
  // The second word names the parent, so the new Rig ends up under Rig/Boom.
  EXPECT_EQ(Do("create Props/Rig Rig/Boom")["path"].AsString(), "Rig/Boom/Rig");

  // References are written as paths from the object that holds the component: "Boom/Tip" here
  // means Rig/Boom/Tip.
  EXPECT_EQ(Value("get Rig Probe link"), "\"Boom/Tip\"");
  EXPECT_EQ(Value("set Rig Probe link Boom"), "\"Boom\"");
  EXPECT_NE(
      Error("set Rig Probe link Mast").find("Rig: Probe.link: reference \"Mast\" leads nowhere"),
      std::string::npos);
  // Transform's position and eulerAngles are the world's.
  EXPECT_EQ(Value("set Rig Transform position [0,5,0]"), "[0,5,0]");
  // Boom sits at [0,0,0] within Rig, so its world position follows Rig to [0,5,0].
  EXPECT_EQ(Value("get Rig/Boom Transform position"), "[0,5,0]");
  EXPECT_EQ(Value("get Rig/Boom Transform localPosition"), "[0,0,0]");
  EXPECT_EQ(Value("set Rig/Boom Transform eulerAngles [0,90,0]"), "[0,90,0]");

  EXPECT_EQ(Value("call Rig Probe Add 2 3"), "5");
  EXPECT_EQ(Value("call Rig Probe Ping"), "1");
  EXPECT_NE(Error("call Rig Probe Add 1 2 3").find("takes 2 arguments"), std::string::npos);
  EXPECT_NE(Error("call Rig Probe Explode").find("Probe.Explode threw: boom"), std::string::npos);
  EXPECT_FALSE(Ok("call Rig Probe Fly"));

  // Rig/Boom already has a Probe, so the new one is reached as Probe#2, while plain Probe still
  // means the first.
  EXPECT_TRUE(Ok("add Rig/Boom Probe"));
  EXPECT_EQ(Value("get Rig/Boom Probe#2 label"), "\"fresh\"");  // its reset hook ran
  // 4 is not the default power of 1, so this must be the older component with its own values.
  EXPECT_EQ(Value("get Rig/Boom Probe power"), "4");            // the first is untouched

  struct Refused {
    const char* line;
    const char* error;
  };
  // The lines go wrong in turn by object, type, count, field, number of words, template and scene.
  // Probe#3 fails because Rig/Boom has just two by now.
  const Refused refused[] = {
      {"get Mast Probe label", "no object \"Mast\""},
      {"get Rig Crane label", "no component type \"Crane\""},
      {"get Rig/Boom Probe#3 label", "has no Probe#3"},
      {"get Rig Probe#x label", "as Light#2"},
      {"get Rig Probe weight", "no field \"weight\""},
      {"get Rig Probe", "usage: get PATH TYPE FIELD"},
      {"add Rig Crane", "no component type"},
      {"create Props/Nothing", "no template"},
      {"load Nowhere", "no scene"},
  };
  for (const Refused& r : refused)
    EXPECT_NE(Error(r.line).find(r.error), std::string::npos) << r.line;

  Json types = Do("types")["types"];
  // pings is missing here because Describe does not name it.
  EXPECT_EQ(types["Probe"]["fields"].Dump(),
            R"({"label":"text","power":"int","link":"ref","pressed":"event"})");
  EXPECT_EQ(types["Probe"]["operations"]["Add"].Dump(), R"(["int","int"])");
  EXPECT_TRUE(types.Has("Transform"));
}

TEST_F(WorkbenchTest, TreeAndFindSeeInactiveObjects) {
  EXPECT_TRUE(Ok("until scene Garage"));
  EXPECT_EQ(Do("find Probe")["paths"].Dump(), R"(["Shelf"])");
  Json shelf = Do("tree Shelf")["objects"][0];
  EXPECT_EQ(
      shelf.Dump(),
      R"({"name":"Shelf","path":"Shelf","active":false,"components":["Transform","Probe"],"children":[]})");
  EXPECT_EQ(Do("tree")["objects"].size(), 2u);
  // Crane is no component type, and an unknown type is a failure, not an empty list of paths.
  EXPECT_FALSE(Ok("find Crane"));
}

TEST_F(WorkbenchTest, ASavedObjectLoadsBackTheSame) {
  std::filesystem::path folder = bench.app().paths().temp / "saved";
  ASSERT_TRUE(Ok("create Props/Rig"));
  ASSERT_TRUE(Ok("set Rig Probe power 9"));
  ASSERT_TRUE(Ok("set Rig/Boom Transform eulerAngles [12.5,200,3]"));
  std::string first = (folder / "first.json").string();
  ASSERT_TRUE(Ok("save Rig " + first));

  // Read it back through the template reader, then save what was read.
  std::ifstream in(first);
  std::stringstream text;
  text << in.rdbuf();
  std::optional<Json> node = Json::Parse(text.str());
  ASSERT_TRUE(node);
  ReadContext context(first);
  SceneObject& copy = bench.engine().templates().BuildNode(*node, nullptr, nullptr, context);
  // References are resolved after the whole node is built, since one such as Boom/Tip can point at
  // an object that does not exist yet while its holder is read.
  context.ResolveReferences();
  EXPECT_TRUE(context.errors().empty());
  // The first Rig is still in the scene, so the copy needs a name of its own for save to pick it.
  // The expected JSON gets the same name, or the comparison below could not match.
  copy.SetName("Copy");
  (*node).Set("name", "Copy");
  std::string second = (folder / "second.json").string();
  ASSERT_TRUE(Ok("save Copy " + second));
  std::ifstream again(second);
  std::stringstream secondText;
  secondText << again.rdbuf();
  std::optional<Json> reread = Json::Parse(secondText.str());
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->Dump(), node->Dump());
  EXPECT_NE(text.str().find("\"power\": 9"), std::string::npos);
  // No command set this binding, so it has to come through from the template, with its target
  // still relative to Rig.
  EXPECT_EQ((*node)["components"]["Probe"]["pressed"].Dump(),
            R"([{"target":"Boom","call":"Probe.Ping"}])");
  EXPECT_FALSE(Ok("save Mast " + first));
}

TEST_F(WorkbenchTest, CheckNamesTheBrokenReferenceAndTheTemplateInsideItself) {
  // A failed reply can carry fields beside its error, which is how the list of problems arrives.
  Json reply = Do("check");
  EXPECT_FALSE(reply["ok"].AsBool());
  std::string problems = reply["problems"].Dump();
  EXPECT_NE(
      problems.find(
          R"(Props/Dangling.json: Dangling: Probe.link: reference \"Nowhere\" leads nowhere)"),
      std::string::npos)
      << problems;
  EXPECT_NE(problems.find("Props/Nest.json: the template contains itself"), std::string::npos);
  EXPECT_EQ(reply["problems"].size(), 3u) << problems;  // and Nest's use of itself
  // The problems were logged as errors too, and left through the outbox once.
  EXPECT_EQ(Do("outbox")["errors"].size(), 3u);
  EXPECT_EQ(Do("outbox")["errors"].size(), 0u);
}

}  // namespace
}  // namespace tipper

namespace tipper {
namespace {

TEST_F(WorkbenchTest, AdvertsCanBeSwitchedOffAndOnAndTheOutboxShowsWhatLeft) {
  EXPECT_EQ(Error("adverts sometimes"), "usage: adverts on|off|fail|fast");
  ASSERT_TRUE(Ok("wait 0.1"));
  ASSERT_NE(SDKManager::Instance(), nullptr);  // the splash's part: it starts the network
  ASSERT_TRUE(Ok("wait 3"));
  EXPECT_TRUE(bench.app().adverts().IsRewardedVideoAvailable());
  ASSERT_TRUE(Ok("adverts off"));
  // No frame runs between the command and this check, so switching off must work at once.
  // Switching on is given 5 s of game time before a video is expected.
  EXPECT_FALSE(bench.app().adverts().IsRewardedVideoAvailable());
  ASSERT_TRUE(Ok("wait 5"));
  EXPECT_FALSE(bench.app().adverts().IsRewardedVideoAvailable());
  ASSERT_TRUE(Ok("adverts on"));
  ASSERT_TRUE(Ok("wait 5"));
  EXPECT_TRUE(bench.app().adverts().IsRewardedVideoAvailable());

  // Reading the outbox empties it, so what the waits above sent cannot mix with the entries
  // checked below.
  Do("outbox");
  bench.app().analytics().Send("exit_page_display_times_1", "", 0);
  bench.app().analytics().Send("Change_Scene", "Count:", 2);
  Device::CopyToClipboard("hello@example.org");
  Json outbox = Do("outbox");
  // An event with an empty label is listed by its name alone, the other as name, label, "=" and
  // value.
  EXPECT_EQ(outbox["analytics"].Dump(), R"(["exit_page_display_times_1","Change_Scene Count:=2"])");
  EXPECT_EQ(outbox["clipboard"].Dump(), R"(["hello@example.org"])");
  EXPECT_EQ(Do("outbox")["analytics"].Dump(), "[]");
}

}  // namespace
}  // namespace tipper
