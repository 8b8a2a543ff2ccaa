/*
 * Checks how a JSON table becomes typed records: first the readers that convert one member of a
 * row, then the key and record lists by schema, then the load itself. AssetFolder puts a table on
 * disk and Game runs on that folder. The table has to be written before the first lookup, because
 * that lookup loads it and later ones reuse the result. A load that fails also counts as done, and
 * lookups after it come back empty or null.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation_harness.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/foundation/data/row_field_readers.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::AssetFolder;
using testing_support::Game;

// Wraps the text of one value as member f, so "2.5" becomes {"f": 2.5}. Text that does not parse
// gives an empty object, which a reader sees as an absent member.
Json Row(std::string_view memberJson) {
  std::optional<Json> row = Json::Parse(std::string("{\"f\": ") + std::string(memberJson) + "}");
  return row ? *row : Json::Object();
}

// value is what the output argument must hold after the call, and read is what the call must
// return.
struct IntCase {
  const char* member;
  int value;
  bool read;
};

TEST(RowFieldReadersTest, IntegersRoundHalvesToEvenAndRefuseOtherKinds) {
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, while 2.6 rounds
  // to 3 as usual. 1e12 lies beyond the int range and is refused, not wrapped. A number in quotes
  // is refused too.
  const IntCase cases[] = {
      {"5", 5, true},     {"2.5", 2, true},    {"3.5", 4, true},   {"-2.5", -2, true},
      {"2.6", 3, true},   {"\"5\"", 0, false}, {"true", 0, false}, {"null", 0, false},
      {"1e12", 0, false}, {"-1e12", 0, false}, {"[1]", 0, false},
  };
  for (const IntCase& c : cases) {
    // No case expects 99, so a refused read must have written 0 and not merely left the variable
    // alone.
    int value = 99;
    EXPECT_EQ(RowFieldReaders::TryGetInt(Row(c.member), "f", value), c.read) << c.member;
    EXPECT_EQ(value, c.value) << c.member;
  }
  int missing = 99;
  EXPECT_FALSE(RowFieldReaders::TryGetInt(Row("1"), "absent", missing));
  EXPECT_EQ(missing, 0);
}

TEST(RowFieldReadersTest, EveryReaderLeavesItsDefaultWhenItCannotRead) {
  float f = 9;
  EXPECT_TRUE(RowFieldReaders::TryGetFloat(Row("1.25"), "f", f));
  EXPECT_FLOAT_EQ(f, 1.25f);
  // f still holds 1.25 from the read before, so the 0 below shows that a failed read overwrites an
  // earlier good value.
  EXPECT_FALSE(RowFieldReaders::TryGetFloat(Row("\"1.25\""), "f", f));
  EXPECT_EQ(f, 0);

  bool b = true;
  EXPECT_TRUE(RowFieldReaders::TryGetBool(Row("true"), "f", b));
  EXPECT_TRUE(b);
  EXPECT_FALSE(RowFieldReaders::TryGetBool(Row("1"), "f", b));
  EXPECT_FALSE(b);

  struct TextCase {
    const char* member;
    const char* text;
    bool read;
  };
  // Text is the lenient reader: numbers and booleans are accepted and come back as their JSON
  // spelling. null is refused and clears the old content.
  const TextCase texts[] = {{"\"car1\"", "car1", true},
                            {"12", "12", true},
                            {"false", "false", true},
                            {"null", "", false}};
  for (const TextCase& c : texts) {
    std::string s = "junk";
    EXPECT_EQ(RowFieldReaders::TryGetString(Row(c.member), "f", s), c.read) << c.member;
    EXPECT_EQ(s, c.text) << c.member;
  }

  Color colour;
  EXPECT_TRUE(
      RowFieldReaders::TryGetColor(Row(R"({"r": 1, "g": 0.5, "b": 0, "a": 0.25})"), "f", colour));
  EXPECT_EQ(colour, Color(1, 0.5f, 0, 0.25f));
  // All four channels are needed; without "a" the whole colour is refused. The variable is set to
  // white before each try so that the black default is visible.
  for (const char* broken : {R"({"r": 1, "g": 0.5, "b": 0})", R"("red")", "null"}) {
    colour = Color::White();
    EXPECT_FALSE(RowFieldReaders::TryGetColor(Row(broken), "f", colour)) << broken;
    EXPECT_EQ(colour, Color::Black()) << broken;
  }
}

TEST(DataTableTest, SchemaKeysFollowTheFileAndSkipDefinitions) {
  AssetFolder folder(R"({
    "_gdeSchema_Car": {"_gdeSchema": "Car", "money": "int"},
    "car2": {"_gdeSchema": "Car", "money": 20},
    "UserData": {"_gdeSchema": "UserData"},
    "car1": {"_gdeSchema": "Car", "money": 10},
    "odd": {"money": 1}
  })");
  Game game(folder.path());
  // Keys come in file order, not sorted, so car2 precedes car1. The _gdeSchema_Car entry defines
  // the schema and is not a row, and odd names no schema, so neither is listed.
  EXPECT_EQ(DataTableExtensions::GetKeysList("Car"), (std::vector<std::string>{"car2", "car1"}));
  EXPECT_EQ(DataTableExtensions::GetKeysList(""), std::vector<std::string>{"odd"});
  RecordList<CarRecord> cars = DataTableExtensions::GetDataList<CarRecord>();
  ASSERT_EQ(cars.size(), 2u);
  EXPECT_EQ(cars[0]->money, 20);
  EXPECT_EQ(cars[1]->money, 10);
}

TEST(DataTableTest, ASchemaWithoutRowsGivesAnEmptyList) {
  // Sheet1 has a definition but no rows, and the only row belongs to another schema.
  AssetFolder folder(
      R"({"_gdeSchema_Sheet1": {"hp": "int"}, "Coin": {"_gdeSchema": "UnlockType"}})");
  Game game(folder.path());
  EXPECT_TRUE(DataTableExtensions::GetKeysList<Sheet1Record>().empty());
  EXPECT_TRUE(DataTableExtensions::GetDataList<Sheet1Record>().empty());
  EXPECT_TRUE(Main::Sington().GetKeysBySchema("Sheet1").empty());
  std::vector<std::string> keys = {"untouched"};
  // This call reports the absence by returning false and does not touch the output list, unlike
  // the field readers, which reset theirs.
  EXPECT_FALSE(DataTableManager::GetAllDataKeysBySchema("Sheet1", keys));
  EXPECT_EQ(keys, std::vector<std::string>{"untouched"});
}

TEST(DataTableTest, TheTableLoadsOncePerRun) {
  AssetFolder folder(R"({"UserData": {"_gdeSchema": "UserData", "money": 5}})");
  Game game(folder.path());
  // True means the load is still to come; the first data access turns it false.
  EXPECT_TRUE(DataTableExtensions::initDataFlag());
  EXPECT_EQ(Main::Sington().GetUserData()->money, 5);
  EXPECT_FALSE(DataTableExtensions::initDataFlag());
  // The file now says 6, but the loaded table stays in use, so even a lookup straight from the
  // table still gives 5.
  folder.WriteTable(R"({"UserData": {"_gdeSchema": "UserData", "money": 6}})");
  EXPECT_EQ(DataTableExtensions::TryGetCustom<UserDataRecord>("UserData")->money, 5);
}

struct BrokenTable {
  const char* name;
  std::optional<std::string> text;  ///< none: no file at all
  const char* complaint;
};

TEST(DataTableTest, AMissingOrBrokenTableLogsOnceAndEveryLookupIsEmpty) {
  // Each text must bring its own complaint. The array case is well-formed JSON and fails only
  // because its top level is not an object.
  const BrokenTable cases[] = {
      {"missing", std::nullopt, "is missing"},
      {"empty", "", "does not parse"},
      {"truncated", R"({"UserData": {"_gdeSchema": "UserData", "money": 1)", "does not parse"},
      {"garbage", "\x89PNG\r\n\x1a\n\xff\xfe", "does not parse"},
      {"array", R"([{"_gdeSchema": "UserData"}])", "is not a JSON object"},
  };
  for (const BrokenTable& c : cases) {
    SCOPED_TRACE(c.name);
    AssetFolder folder;
    if (c.text) folder.WriteTable(*c.text);
    Game game(folder.path());
    LogCapture log;

    // This call triggers the load, so the capture has to exist before it.
    Main& main = Main::Sington();
    EXPECT_EQ(log.Count(c.complaint), 1);
    EXPECT_FALSE(log.Contains("Error initializing!"));
    // The player record is an empty object and not null, so Main can go on reading it and falls
    // back to truck index 0 and "last level".
    EXPECT_EQ(main.GetUserData()->Key(), "");
    EXPECT_TRUE(log.Contains("Null Item Of Target Key: (UserDataRecord).(UserData)"));
    EXPECT_EQ(main.GetUserCarIndex(), 0);
    EXPECT_TRUE(main.IsLastLevel());
    EXPECT_FALSE(main.CanShowSkipLevelButton());
    main.SetNextLevelUnlock();
    EXPECT_TRUE(DataTableExtensions::GetDataList<CarRecord>().empty());
    EXPECT_TRUE(DataTableExtensions::GetKeysList("LevelData").empty());
    std::shared_ptr<CarRecord> car;
    // The two forms differ on failure: this one returns false but still fills car with an empty
    // record, while the form that returns the record gives null.
    EXPECT_FALSE(DataTableExtensions::TryGetCustom("car1", car));
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(DataTableExtensions::IsNullOrEmpty(car));
    EXPECT_EQ(DataTableExtensions::TryGetCustom<CarRecord>("car1"), nullptr);
    EXPECT_TRUE(game.prefs.values().empty());
    // Nothing above may have thrown into the runtime and been caught there.
    EXPECT_EQ(game.engine().runtime().caughtCount(), 0);
  }
}

TEST(DataTableTest, NoEngineMeansTheReadFailsAndIsNotTriedAgain) {
  // There is a Runtime but no Game, so the read itself fails and takes the "Error initializing!"
  // path that a broken table does not.
  Runtime runtime;
  LogCapture log;
  std::shared_ptr<ItemRecord> item;
  EXPECT_FALSE(DataTableExtensions::TryGetCustom("car1_Paint1", item));
  EXPECT_EQ(log.Count("Error initializing!"), 1);
  DataTableExtensions::InitDataTableManager();
  EXPECT_EQ(log.Count("Error initializing!"), 1);
  // Initialized means the load was attempted, not that it succeeded; this is what stops a second
  // try.
  EXPECT_TRUE(DataTableManager::isInitialized());
}

}  // namespace
}  // namespace tipper
