/*
 * Tests how typed records combine the rows of the fixture table with values saved in the
 * preferences. A lookup builds a new record from the row and overlays what is saved under "row
 * key_field name"; assigning to a field writes to the same place. The tests go through both
 * directions, by seeding preferences before a lookup or by inspecting them after an assignment,
 * and also cover references between rows, missing rows and resetting.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "foundation_harness.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/foundation/data/records.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::FoundationFixtures;
using testing_support::Game;

/// A saved value, or monostate when nothing is saved.
using Stored = std::variant<std::monostate, int, float, std::string>;

class RecordsTest : public testing::Test {
 protected:
  RecordsTest() : game(FoundationFixtures()) {}

  // The success flag is dropped here; a test that cares about a missing row calls TryGetCustom
  // itself.
  template <class T>
  std::shared_ptr<T> Lookup(const std::string& key) {
    std::shared_ptr<T> record;
    DataTableExtensions::TryGetCustom(key, record);
    return record;
  }
  // Reads the preferences directly, so it shows what was written rather than what a record
  // remembers. The variant keeps the kind of the value, so an int 1 does not equal a float 1.
  Stored Saved(const std::string& key) const {
    auto it = game.prefs.values().find(key);
    if (it == game.prefs.values().end()) return std::monostate{};
    return std::visit([](const auto& v) -> Stored { return v; }, it->second);
  }

  Game game;
};

TEST_F(RecordsTest, AFreshInstallShowsTheTableAndLookupsAreFreshObjects) {
  auto car = Lookup<CarRecord>("car1");
  EXPECT_EQ(car->Key(), "car1");
  EXPECT_TRUE(car->isunlcok);
  EXPECT_FLOAT_EQ(car->speed, 40);
  EXPECT_EQ(car->unlockType->Key(), "Coin");
  EXPECT_EQ(car->nowpaint->resouce.get(), "car1_body1");
  EXPECT_EQ(car->nowpaint->paintcolor.get(), Color(1, 0.75f, 0, 1));
  EXPECT_EQ(DataTableExtensions::GetKeysList(car->paint_list.get()),
            (std::vector<std::string>{"car1_Paint1", "car1_Paint2", "car1_Paint3"}));
  EXPECT_TRUE(car->borad_list.get().empty());
  // A member the row leaves out takes its default.
  EXPECT_EQ(car->upDateMoney, 0);
  EXPECT_EQ(Lookup<ItemRecord>("car1_Wheel1")->paintcolor.get(), Color::Black());

  auto again = Lookup<CarRecord>("car1");
  EXPECT_NE(again.get(), car.get());
  // The referenced paint is a separate object too, so the two cars share no nested record, yet
  // they compare equal by value.
  EXPECT_NE(again->nowpaint.get().get(), car->nowpaint.get().get());
  EXPECT_TRUE(*again == *car);
  EXPECT_TRUE(game.prefs.values().empty());
}

TEST_F(RecordsTest, SettersWriteTheirFieldAtOnceAndOnlyWhenItChanges) {
  auto user = Lookup<UserDataRecord>("UserData");
  // Assigning an equal value must leave the preferences empty; only the change from 100 to 250
  // below is saved.
  user->money = 100;  // the value it has
  EXPECT_TRUE(game.prefs.values().empty());

  user->money = user->money + 150;
  user->nowScene = "scene2";
  auto car = Lookup<CarRecord>("car2");
  car->isunlcok = true;
  car->speed = 50.5f;
  EXPECT_EQ(Saved("UserData_money"), Stored{250});
  EXPECT_EQ(Saved("UserData_nowScene"), Stored{std::string("scene2")});
  // Preferences hold no bool here, so true is saved as the int 1.
  EXPECT_EQ(Saved("car2_isunlcok"), Stored{1});
  EXPECT_EQ(Saved("car2_speed"), Stored{50.5f});

  // Another object of the row keeps what it read; a new lookup sees the change.
  EXPECT_EQ(user->money, 250);
  EXPECT_EQ(Lookup<UserDataRecord>("UserData")->money, 250);
  EXPECT_TRUE(Lookup<CarRecord>("car2")->isunlcok);
}

TEST_F(RecordsTest, ASavedBoolIsTrueOnlyWhenItIsExactlyOne) {
  struct Case {
    int saved;
    bool read;
  };
  // The 2 and the -1 matter most: a plain test for non-zero would read both as true.
  for (Case c : {Case{1, true}, Case{2, false}, Case{0, false}, Case{-1, false}}) {
    game.prefs.SetInt("level3_isunlcok", c.saved);
    // Looked up anew for each case, because a record takes in saved values when it is built and
    // keeps them.
    EXPECT_EQ(Lookup<LevelDataRecord>("level3")->isunlcok.get(), c.read) << c.saved;
  }
  game.prefs.SetString("level1_isunlcok", "1");  // the wrong kind keeps the table's value
  EXPECT_TRUE(Lookup<LevelDataRecord>("level1")->isunlcok);
}

TEST_F(RecordsTest, AReferenceIsSavedAsTheRowKeyAndLoadsTheRowWithItsOwnSavedValues) {
  auto car = Lookup<CarRecord>("car1");
  auto paint = Lookup<ItemRecord>("car1_Paint3");
  // Saved under the paint's own key, not the car's. The later lookup needs both entries:
  // car1_nowpaint names the row, and that row then brings its own unlocked state.
  paint->isunlcok = true;
  car->nowpaint = paint;
  EXPECT_EQ(Saved("car1_nowpaint"), Stored{std::string("car1_Paint3")});

  auto again = Lookup<CarRecord>("car1");
  EXPECT_EQ(again->nowpaint->Key(), "car1_Paint3");
  EXPECT_TRUE(again->nowpaint->isunlcok);
  EXPECT_EQ(again->nowpaint->money, 600);
  EXPECT_EQ(DataTableExtensions::GetElementIndex(again->paint_list.get(), again->nowpaint.get()),
            2);

  // The very same object writes nothing; another object of that row writes again.
  game.prefs.DeleteKey("car1_nowpaint");
  // The saved key was deleted just before so that a write would show. The comparison is by object
  // and not by row key, which is why the new lookup below does write.
  again->nowpaint = again->nowpaint.get();
  EXPECT_EQ(Saved("car1_nowpaint"), Stored{});
  again->nowpaint = Lookup<ItemRecord>("car1_Paint3");
  EXPECT_EQ(Saved("car1_nowpaint"), Stored{std::string("car1_Paint3")});
}

TEST_F(RecordsTest, ASavedReferenceToARemovedRowKeepsItsKeyWithDefaultsAndOneError) {
  game.prefs.SetString("car1_nowpaint", "car1_Paint9");
  // Saved values are still read for a key that has no row, so money is 77 while the unsaved
  // resouce falls back to its empty default.
  game.prefs.SetInt("car1_Paint9_money", 77);
  LogCapture log;
  auto car = Lookup<CarRecord>("car1");
  EXPECT_EQ(car->nowpaint->Key(), "car1_Paint9");
  EXPECT_EQ(car->nowpaint->money, 77);
  EXPECT_EQ(car->nowpaint->resouce.get(), "");
  EXPECT_EQ(log.errors,
            std::vector<std::string>{"Null Item Of Target Key: (ItemRecord).(car1_Paint9)"});
}

TEST_F(RecordsTest, AMissingRowGivesAnEmptyKeyWithWhatWasSavedUnderIt) {
  // Asked for directly, a missing row behaves differently from a saved reference: the record's key
  // stays empty, yet nowStars is read from under the key that was asked for.
  game.prefs.SetInt("level41_nowStars", 2);
  LogCapture log;
  std::shared_ptr<LevelDataRecord> level;
  EXPECT_FALSE(DataTableExtensions::TryGetCustom("level41", level));
  EXPECT_EQ(level->Key(), "");
  EXPECT_EQ(level->nowStars, 2);
  EXPECT_EQ(log.errors,
            std::vector<std::string>{"Null Item Of Target Key: (LevelDataRecord).(level41)"});
}

TEST_F(RecordsTest, AReferenceCannotBeSetToNothing) {
  auto car = Lookup<CarRecord>("car1");
  // Set up after the lookup, so the single error counted is the one from the refused assignment.
  LogCapture log;
  car->nowwheel = nullptr;
  EXPECT_EQ(car->nowwheel->Key(), "car1_Wheel1");
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_TRUE(game.prefs.values().empty());
}

TEST_F(RecordsTest, ResetDeletesTheSavedValueAndTakesTheTablesAgain) {
  auto car = Lookup<CarRecord>("car2");
  car->nowLevel = 3;
  car->isunlcok = true;
  // A paint of another vehicle is accepted; ResetAll must bring back car2_Paint1 from the table.
  car->nowpaint = Lookup<ItemRecord>("car1_Paint2");
  car->nowLevel.Reset();
  EXPECT_EQ(car->nowLevel, 0);
  EXPECT_EQ(Saved("car2_nowLevel"), Stored{});
  // Resetting one field leaves the other saved fields alone.
  EXPECT_TRUE(car->isunlcok);

  car->ResetAll();
  EXPECT_FALSE(car->isunlcok);
  EXPECT_EQ(car->nowpaint->Key(), "car2_Paint1");
  EXPECT_TRUE(game.prefs.values().empty());
}

TEST_F(RecordsTest, RecordsOfOneShapeAreReachedThroughTheirPropertyInterfaces) {
  std::vector<std::shared_ptr<IDataRecord>> lockables = {Lookup<CarRecord>("car2"),
                                                         Lookup<SceneDataRecord>("scene1")};
  std::vector<std::string> seen;
  for (const auto& record : lockables) {
    // The list holds only the common base, so each cast goes sideways to a property interface that
    // the concrete record also implements.
    auto* lock = dynamic_cast<IRecordPropertyIsunlcok*>(record.get());
    auto* price = dynamic_cast<IRecordPropertyMoney*>(record.get());
    auto* ways = dynamic_cast<IRecordPropertyUnlockType*>(record.get());
    ASSERT_TRUE(lock && price && ways);
    seen.push_back(record->Key() + ":" + std::to_string(price->MoneyField().get()) + ":" +
                   ways->UnlockTypeField()->Key());
    // IsunlcokField gives access to the record's real field, so this assignment saves like a
    // direct one. It comes after the text is collected and does not affect it.
    lock->IsunlcokField() = true;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"car2:1500:CoinAndWatchAd", "scene1:0:Coin"}));
  EXPECT_EQ(Saved("car2_isunlcok"), Stored{1});
  // scene1 is open already: nothing to write.
  EXPECT_EQ(Saved("scene1_isunlcok"), Stored{});
}

}  // namespace
}  // namespace tipper
