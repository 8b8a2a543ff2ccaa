/*
 * Runs the material checker over a fixture folder through AssetCheck and counts the reported
 * problems for each file.
 */
#include "engine/render/material_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/scene/engine.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

TEST(MaterialCheckTest, NamesMissingPicturesAndStrayFilesAndPassesGoodMaterials) {
  LogCapture log;
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  // Without the variable the fixtures are looked up relative to the working directory.
  Engine engine({.assetRoots = {std::filesystem::path(root ? root : "tests/fixtures") / "render"}});
  AssetCheck check;
  check.Add(MaterialChecker());
  const std::vector<std::string> problems = check.Run(engine);

  auto mentions = [&](std::string_view file) {
    int n = 0;
    // Each problem begins with the file's path, so a prefix match assigns it to its file.
    for (const std::string& p : problems) n += p.starts_with(file) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(mentions("Materials/Ground/good.material.json"), 0);
  EXPECT_EQ(mentions("Materials/Ground/road.material.json"), 1);  // its picture is missing
  EXPECT_EQ(mentions("Materials/Ground/stray.json"), 1);          // not named as a material
}

}  // namespace
}  // namespace tipper
