/*
 * Checks how records are looked up by key or in lists, and how the single Main object hands out
 * the player record, level records and unlock state. Every test runs on its own Game over the
 * fixture table, and LogCapture reads back what the lookups log. Several tests steer Main by
 * writing to the player record it returns, which works because Main keeps that one record and
 * reads it again on later calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation_harness.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::FoundationFixtures;
using testing_support::Game;

class DataAccessTest : public testing::Test {
 protected:
  DataAccessTest() : game(FoundationFixtures()) {}
  Game game;
};

TEST_F(DataAccessTest, ListsKeepTableOrderAndSkipKeysWithoutARow) {
  EXPECT_EQ(DataTableExtensions::GetKeysList<CarRecord>(),
            (std::vector<std::string>{"car1", "car2", "Loader1"}));
  LogCapture log;
  // The result follows the order of the keys asked for, not the table: Loader1 comes first
  // although car1 precedes it there. A key without a row is dropped with one error and leaves no
  // gap.
  RecordList<CarRecord> cars = DataTableExtensions::GetDataList<CarRecord>(
      std::vector<std::string>{"Loader1", "car9", "car1"});
  EXPECT_EQ(DataTableExtensions::GetKeysList(cars), (std::vector<std::string>{"Loader1", "car1"}));
  EXPECT_EQ(log.errors, std::vector<std::string>{"Null Item Of Target Key: (CarRecord).(car9)"});
  // The lookup returns the list's own element, hence the pointer comparison. car2 has a row in the
  // table but is not in this list, so it gives null.
  EXPECT_EQ(DataTableExtensions::TryGetCustom(cars, "car1").get(), cars[1].get());
  EXPECT_EQ(DataTableExtensions::TryGetCustom(cars, "car2"), nullptr);
}

TEST_F(DataAccessTest, ElementIndexComparesKeysAndSkipsEmptyEntries) {
  RecordList<ItemRecord> paints = DataTableExtensions::GetDataList<ItemRecord>(
      std::vector<std::string>{"car1_Paint1", "car1_Paint2", "car1_Paint3"});
  // A default-built record has no key and counts as an empty entry, so index 1 becomes a hole in
  // the list.
  paints[1] = std::make_shared<ItemRecord>();
  struct Case {
    const char* key;
    int index;
    const char* error;
  };
  // The search runs from the front and stops at the first hit. car1_Paint1 is found at 0 before
  // the hole is reached, so nothing is logged; car1_Paint3 and car1_Paint9 pass index 1 and report
  // it. The last case is refused before the list is walked, so the hole goes unreported.
  const Case cases[] = {
      {"car1_Paint3", 2, "Error : list[1] is null!"},
      {"car1_Paint1", 0, nullptr},
      {"car1_Paint9", -1, "Error : list[1] is null!"},
      {"", -1, "Data Key is null"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(DataTableExtensions::GetElementIndex(paints, c.key), c.index) << c.key;
    EXPECT_EQ(log.errors, c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{})
        << c.key;
  }
  // A fresh object of the row is found: records compare by key.
  auto fresh = DataTableExtensions::TryGetCustom<ItemRecord>("car1_Paint3");
  EXPECT_EQ(DataTableExtensions::GetElementIndex(paints, fresh), 2);
  // A null record does not match the hole at index 1.
  EXPECT_EQ(DataTableExtensions::GetElementIndex(paints, std::shared_ptr<ItemRecord>()), -1);
}

TEST_F(DataAccessTest, ExistKeyNamesTheMissingKey) {
  LogCapture log;
  EXPECT_TRUE(DataTableExtensions::ExistKey("level4"));
  EXPECT_FALSE(DataTableExtensions::ExistKey("level5"));
  EXPECT_EQ(log.errors, std::vector<std::string>{"Null Item Of Target Key:level5"});
}

TEST_F(DataAccessTest, SingtonIsOneKeptObjectAndComesBackAfterItIsDestroyed) {
  SceneObject& placed = SceneObject::Create("Placed");
  Main& stray = placed.AddComponent<Main>();
  Main& main = Main::Sington();
  // A Main attached to some other object is not adopted; Sington makes its own object in the kept
  // scene.
  EXPECT_NE(&main, &stray);
  EXPECT_EQ(main.object().name(), "Main");
  EXPECT_EQ(main.object().scene(), &game.engine().runtime().keptScene());
  EXPECT_EQ(&Main::Sington(), &main);

  DestroyImmediate(main.object());
  Main& next = Main::Sington();
  EXPECT_EQ(next.object().name(), "Main");
  EXPECT_EQ(next.GetUserData()->Key(), "UserData");
}

TEST_F(DataAccessTest, ThePlayerRecordIsCachedAndLevelsGoByNumber) {
  Main& main = Main::Sington();
  auto user = main.GetUserData();
  EXPECT_EQ(main.GetUserData().get(), user.get());
  // The key is built from the number without a lookup: the table stops at level4, yet 12 still
  // gives level12.
  EXPECT_EQ(Main::GetLevelDataKey(12), "level12");
  EXPECT_EQ(main.GetNowLevelData(2)->Key(), "level2");
  EXPECT_EQ(main.GetNextLevelData()->Key(), "level2");
  EXPECT_EQ(main.GetKeysBySchema("LevelData"),
            (std::vector<std::string>{"level1", "level2", "level3", "level4"}));

  main.SetNextLevelUnlock();
  // The default of -1 tells a missing entry from a stored 0. The preference name is the level key
  // plus the field name, spelled exactly as here.
  EXPECT_EQ(game.prefs.GetInt("level2_isunlcok", -1), 1);
  EXPECT_TRUE(main.GetNowLevelData(2)->isunlcok);
}

TEST_F(DataAccessTest, SkipButtonOnlyWhileTheNextLevelExistsAndIsLocked) {
  Main& main = Main::Sington();
  // Moves the player to level 3, so the next level is level4, which exists and is still locked.
  main.GetUserData()->nowlevel = 3;
  LogCapture log;
  EXPECT_FALSE(main.IsLastLevel());
  EXPECT_TRUE(main.CanShowSkipLevelButton());
  ASSERT_FALSE(log.lines.empty());
  // Only the start is compared, because the line ends in a time that changes from run to run.
  EXPECT_TRUE(log.lines.back().starts_with("Can Show Skip Button : 3 --> True -> Time: "))
      << log.lines.back();

  main.SetNextLevelUnlock();
  log.Clear();
  EXPECT_FALSE(main.CanShowSkipLevelButton());
  EXPECT_TRUE(log.Contains("Next Level unlocked"));

  // At the last level: nothing to unlock, nothing to skip to.
  main.GetUserData()->nowlevel = 4;
  size_t saved = game.prefs.values().size();
  log.Clear();
  EXPECT_TRUE(main.IsLastLevel());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Null Item Of Target Key:level5", " Last Level"}));
  main.SetNextLevelUnlock();
  // At level 4 the unlock would concern level5, which has no row, so no preference may be added.
  EXPECT_EQ(game.prefs.values().size(), saved);
  EXPECT_FALSE(main.CanShowSkipLevelButton());
  // One line comes from the direct IsLastLevel call, the other two from the two calls after it.
  EXPECT_EQ(log.Count(" Last Level"), 3);
}

TEST_F(DataAccessTest, TheTruckIndexComesFromTheLastDigitOfNowcar) {
  Main& main = Main::Sington();
  EXPECT_EQ(main.GetUserCarIndex(), 1);  // "car2" in the table
  struct Case {
    const char* nowcar;
    int index;
  };
  // The index is the last digit minus one, so car7 gives 6 even though the table has no such row.
  // A missing digit gives 0, and car0 also gives 0 instead of -1.
  for (Case c : {Case{"car1", 0}, Case{"car7", 6}, Case{"", 0}, Case{"car", 0}, Case{"car0", 0}}) {
    main.GetUserData()->nowcar = c.nowcar;
    EXPECT_EQ(main.GetUserCarIndex(), c.index) << c.nowcar;
  }
}

TEST_F(DataAccessTest, GoodsCountsCoverFortyLevels) {
  Main& main = Main::Sington();
  // Valid indices run from 0 to 39; one step outside at either end throws.
  EXPECT_EQ(main.GoodsNum(0), 16);
  EXPECT_EQ(main.GoodsNum(39), 16);
  EXPECT_THROW(main.GoodsNum(40), std::out_of_range);
  EXPECT_THROW(main.GoodsNum(-1), std::out_of_range);
}

}  // namespace
}  // namespace tipper
