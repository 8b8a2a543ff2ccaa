/*
 * Runs the asset check over a folder of broken and sound files and compares the whole list of
 * problems, text and order alike. A checker added by the test receives the built roots, records
 * them and reports one problem of its own. Afterwards the engine must hold no objects, and a
 * second run must give the same list.
 */
#include "engine/scene/asset_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

// The fixtures refer to these members as text, so the names given in Describe are what the files
// have to match. Ping is the one operation registered, which is why a wired "Shout" finds nothing.
class Probe : public Component {
 public:
  static void Describe(Type<Probe>& type) {
    type.Field("label", &Probe::label)
        .Field("link", &Probe::link)
        .Field("pressed", &Probe::pressed)
        .Operation("Ping", &Probe::Ping);
  }
  void Ping() {}

  std::string label;
  Ref<SceneObject> link;
  Event<> pressed;
};

std::filesystem::path Fixtures() {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return std::filesystem::path(root ? root : "tests/fixtures") / "check";
}

TEST(AssetCheckTest, NamesEveryBrokenThingAndLeavesTheGameAlone) {
  LogCapture log;  // the problems are logged too; keep them off the terminal
  Engine engine({.assetRoots = {Fixtures()}});
  engine.runtime().types().Register<Probe>("Probe");

  AssetCheck check;
  std::vector<std::string> seenRoots;
  check.Add({.ownFiles = {"data/"}, .run = [&](AssetCheckRun& run) {
               for (const CheckedRoot& root : run.roots()) {
                 seenRoots.push_back(root.file + ":" + root.root->name());
               }
               // With a null object the problem text goes straight from the file to the member, as
               // in the last expected line.
               run.Problem("data/table.json", nullptr, "level1.Time", "too short");
             }});
  std::vector<std::string> problems = check.Run(engine);

  // Order counts. The wired call in Silent.json comes after the scene problems although its file
  // is under Props, and the checker's own line comes last.
  const std::vector<std::string> expected = {
      "Props/Dangling.json: Dangling: Probe.link: reference \"Lid\" leads nowhere",
      "Props/Lost.json: Lost: uses the missing template \"Props/Gone\"",
      "Props/Nest.json: the template contains itself",
      "Props/Nest.json: Nest: uses the broken template \"Props/Nest\"",
      "scenes/Broken.json: a scene is {\"objects\": [...]}",
      "scenes/build.json: [1]: scene \"Nowhere\" does not exist",
      "Props/Silent.json: Silent: Probe.pressed[0]: nothing on \"Silent/Box\" has an operation "
      "\"Shout\"",
      "data/table.json: level1.Time: too short",
  };
  EXPECT_EQ(problems, expected);
  // The data file is the checker's, not a template; every other file was built.
  const std::vector<std::string> roots = {
      "Props/Crate.json:Crate", "Props/Dangling.json:Dangling", "Props/Lost.json:Lost",
      "Props/Nest.json:Nest",   "Props/Silent.json:Silent",     "scenes/Yard.json:Gate",
      "scenes/Yard.json:Shed",  "scenes/Yard.json:Crate"};
  // Yard.json gives three entries, one for each root. This has to be compared before the second
  // Run below, which calls the checker again and appends to the same vector.
  EXPECT_EQ(seenRoots, roots);

  // Nothing ran, nothing stayed, and the game's own templates saw nothing.
  EXPECT_EQ(engine.runtime().objectCount(), 0u);
  EXPECT_TRUE(engine.templates().problems().empty());
  EXPECT_EQ(engine.runtime().caughtCount(), 0);
  // A second run reads the files afresh and finds the same.
  EXPECT_EQ(check.Run(engine), expected);
}

}  // namespace
}  // namespace tipper
