/*
 * Runs the workbench in edit mode through its text commands, building a selector on a scene object
 * and narrowing its results with condition components. Each command goes through one helper that
 * checks the reply, and a second helper flattens the result list so that a test can compare it
 * with a plain string. Order matters: the selector is added before its conditions, and a cull may
 * work on what earlier commands left in the results.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "workbench/workbench.h"

// The scene query as a maker runs it: on a level, under --edit, by add, set,
// call and get, and the result saved as a template.

namespace tipper {
namespace {

// A missing reply is parsed as the text null, so it meets the same check as a refused command. The
// check is not fatal: the test goes on with whatever was parsed, or with a default Json.
Json Do(Workbench& bench, std::string_view line) {
  std::optional<Reply> reply = bench.Execute(line);
  std::optional<Json> parsed = Json::Parse(reply ? reply->Line() : "null");
  EXPECT_TRUE(parsed && (*parsed)["ok"].AsBool())
      << line << ": " << (reply ? reply->Line() : "no reply");
  return parsed ? *parsed : Json();
}

// Joins the entries with single spaces and none at the end, so two barns read "Barn7 Barn15" and
// an empty list reads "".
std::string Listed(const Json& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) out += (i ? " " : "") + list[i].AsString();
  return out;
}

TEST(SceneQueryTest, ConditionsCullTheHousesOfALevelAndTheRenamedRootSaves) {
  WorkbenchOptions options;
  options.game.edit = true;
  Workbench bench(options);
  Do(bench, "load MissionTest");
  Do(bench, "add Houses SceneObjectSelector");  // its reset hook makes Houses the root
  Do(bench, "add Houses SelectorNameCondition");
  // The word "2" drops House2 alone; the root, listed as ".", stays in.
  Do(bench, "set Houses SelectorNameCondition selfExceptWords '[\"2\"]'");
  Do(bench, "call Houses SelectorNameCondition CullResultWithResearch");
  EXPECT_EQ(Listed(Do(bench, "get Houses SceneObjectSelector results")["value"]),
            ". House1 House3 House4");

  Do(bench, "add Houses SelectorTransformCondition");
  Do(bench, "set Houses SelectorTransformCondition flag 1");
  // Works on the four results the name condition left, and of those keeps House4.
  Do(bench, "call Houses SelectorTransformCondition CullTranformLocalPositionX");
  EXPECT_EQ(Listed(Do(bench, "get Houses SceneObjectSelector results")["value"]), "House4");

  Do(bench, "call Houses SceneObjectSelector RenameSelfWithChildCount");
  std::filesystem::path file = std::filesystem::temp_directory_path() / "tipper-houses-query.json";
  // The rename has to come first, since the save finds the object by its new name.
  Do(bench, "save Houses:4 " + file.string());
  std::optional<std::string> saved = ReadWholeFile(file);
  // Stops the test if the file could not be read, because the next lines dereference the text.
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("\"Houses:4\""), std::string::npos);
  EXPECT_NE(saved->find("SelectorTransformCondition"), std::string::npos);
  std::filesystem::remove(file);
}

TEST(SceneQueryTest, OnARealLevelMeshAndRendererConditionsFindItsBarnsAndCottages) {
  WorkbenchOptions options;
  options.game.edit = true;
  Workbench bench(options);
  Do(bench, "load ingame");
  Do(bench, "add Map/Houses SceneObjectSelector");
  Do(bench, "add Map/Houses SelectorMeshFilterCondition");  // searches mesh renderers
  Do(bench, "set Map/Houses SelectorMeshFilterCondition selfExpectWords '[\"Barn\"]'");
  Do(bench, "call Map/Houses SelectorMeshFilterCondition CullResultWithResearch");
  EXPECT_EQ(Listed(Do(bench, "get Map/Houses SceneObjectSelector results")["value"]), "")
      << "mesh words keep their case";
  Do(bench, "set Map/Houses SelectorMeshFilterCondition selfExpectWords '[\"barn\"]'");
  // The capitalised word left the results empty, so the barns can come back only through a fresh
  // search.
  Do(bench, "call Map/Houses SelectorMeshFilterCondition CullResultWithResearch");
  EXPECT_EQ(Listed(Do(bench, "get Map/Houses SceneObjectSelector results")["value"]),
            "Barn7 Barn15");

  // A second condition culls the same results: each barn draws with one material.
  Do(bench, "add Map/Houses SelectorRendererCondition");
  Do(bench, "set Map/Houses SelectorRendererCondition requireSingleMatetrial true");
  Do(bench, "call Map/Houses SelectorRendererCondition CullResult");
  EXPECT_EQ(Listed(Do(bench, "get Map/Houses SceneObjectSelector results")["value"]),
            "Barn7 Barn15");
  Do(bench, "set Map/Houses SelectorMeshFilterCondition selfExpectWords '[\"cottage\"]'");
  // Searches afresh too: eleven cottages could not come from a list of two barns.
  Do(bench, "call Map/Houses SelectorMeshFilterCondition CullResultWithResearch");
  EXPECT_EQ(Do(bench, "get Map/Houses SceneObjectSelector results")["value"].size(), 11u);
}

}  // namespace
}  // namespace tipper
