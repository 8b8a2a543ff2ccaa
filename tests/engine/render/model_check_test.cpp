/*
 * Runs the model checker over fixture assets and matches the reported problems by object and
 * field. A sound object must yield none, and a bad one exactly one, naming the field at fault.
 */
#include "engine/render/model_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/register_render_types.h"
#include "engine/scene/engine.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

TEST(ModelCheckTest, NamesMissingAndBrokenModelsAndAbsentNodesEvenWhenInactive) {
  LogCapture log;
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  Engine engine({.assetRoots = {std::filesystem::path(root ? root : "tests/fixtures") / "models"}});
  // The render component types have to be known to the runtime before the check runs, because the
  // problems concern MeshRenderer fields.
  RegisterRenderTypes(engine.runtime().types());
  AssetCheck check;
  check.Add(ModelChecker());
  const std::vector<std::string> problems = check.Run(engine);

  auto mentions = [&](std::string_view object, std::string_view field) {
    int n = 0;
    for (const std::string& p : problems) {
      // Both names must occur in the same problem. The bare component name therefore matches a
      // complaint about any of its fields.
      n += p.find(object) != std::string::npos && p.find(field) != std::string::npos ? 1 : 0;
    }
    return n;
  };
  const struct {
    std::string_view object, field;
    int expected;
  } cases[] = {
      {"Whole", "MeshRenderer", 0},           {"OneNode", "MeshRenderer", 0},
      {"NoSuchNode", "MeshRenderer.node", 1}, {"Missing", "MeshRenderer.model", 1},
      {"Broken", "MeshRenderer.model", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(mentions(c.object, c.field), c.expected) << c.object;
  // The total equals the three expected problems, so a complaint about any other object also fails
  // the test.
  EXPECT_EQ(problems.size(), 3u);
}

}  // namespace
}  // namespace tipper
