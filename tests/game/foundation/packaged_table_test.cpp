/*
 * Checks the packaged data table for consistency, with no fixture data involved. The fixture
 * starts a game over the packaged assets and loads the table, and the tests read it back through
 * typed records. One test compares the schema definitions with the C++ record types; the others
 * check the keys, order, prices and references of levels, vehicles, items and maps. The last one
 * sets the user to the final level and looks at how Main behaves there.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation_harness.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::Game;

/// The table as it ships.
class PackagedTableTest : public testing::Test {
 protected:
  PackagedTableTest() : game(Assets::PackagedRoot()) {
    DataTableExtensions::InitDataTableManager();
  }

  Game game;
  // Members are constructed before the constructor's body runs, so this capture is already in
  // place when the table is loaded there. An empty error list therefore covers the loading as well
  // as the lookups.
  LogCapture log;
};

/// The kind of JSON value a schema definition's type text asks for.
bool Fits(const std::string& type, const Json& value) {
  if (type == "int") return value.IsInteger();
  // A whole number is accepted for a float, while an int field refuses a fraction.
  if (type == "float") return value.IsNumber();
  if (type == "bool") return value.IsBool();
  if (type == "color") return value["r"].IsNumber() && value["a"].IsNumber();
  // Reached only after the exact names have failed, so any list type passes on being an array; its
  // elements are not looked at.
  if (type.ends_with("[]")) return value.IsArray();
  return value.IsString();  // text, or the row key of a reference
}

/// Every record type's fields match its schema definition, in order and type,
/// and every row holds only defined fields of the right kind.
template <class T>
void CheckSchema() {
  SCOPED_TRACE(std::string(T::kSchemaName));
  const DataRows& rows = DataTableExtensions::GetDataDictionary();
  // Schema definitions are rows of the same table, told apart by the prefix on their key.
  const Json* definition = rows.Find(std::string("_gdeSchema_") + std::string(T::kSchemaName));
  // A failed ASSERT leaves only this helper, so the caller still goes on to the remaining record
  // types.
  ASSERT_NE(definition, nullptr);
  // Filled from no row; it serves to list the declared fields and to find them by name.
  T record;
  std::vector<std::string> declared, defined;
  for (const RecordFieldBase* field : record.fields()) {
    declared.push_back(std::string(field->name()) + ":" + field->typeName());
  }
  definition->ForEachMember([&](std::string_view name, const Json& type) {
    defined.push_back(std::string(name) + ":" + type.AsString());
  });
  // Compared as sequences of "name:type", so a swapped pair of fields fails just as a wrong type
  // does.
  EXPECT_EQ(declared, defined);

  for (const std::string& key : DataTableExtensions::GetKeysList<T>()) {
    rows.Find(key)->ForEachMember([&](std::string_view name, const Json& value) {
      // This member is bookkeeping of the row and not a field of the record, so FindField is not
      // asked for it.
      if (name == DataTableManager::kSchemaMember) return;
      RecordFieldBase* field = record.FindField(name);
      ASSERT_NE(field, nullptr) << key << "." << name;
      EXPECT_TRUE(Fits(field->typeName(), value)) << key << "." << name;
    });
  }
}

TEST_F(PackagedTableTest, EverySchemaIsDefinedAsItsRecordTypeDeclaresIt) {
  CheckSchema<UserDataRecord>();
  CheckSchema<LevelDataRecord>();
  CheckSchema<CarRecord>();
  CheckSchema<ItemRecord>();
  CheckSchema<SceneDataRecord>();
  CheckSchema<UnlockTypeRecord>();
  CheckSchema<Sheet1Record>();
  // This schema has a definition but no rows, so the call above compared only its fields.
  EXPECT_TRUE(DataTableExtensions::GetKeysList<Sheet1Record>().empty());
}

TEST_F(PackagedTableTest, FortyLevelsInOrderTenToAMapWithSensibleStars) {
  RecordList<LevelDataRecord> levels = DataTableExtensions::GetDataList<LevelDataRecord>();
  ASSERT_EQ(levels.size(), 40u);
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelDataRecord& level = *levels[i];
    SCOPED_TRACE(level.Key());
    // The index counts from 0 and level numbers from 1: i = 10 is level 11 and, by 10 / 10 + 1,
    // belongs to scene2.
    EXPECT_EQ(level.Key(), Main::GetLevelDataKey(static_cast<int>(i) + 1));
    EXPECT_EQ(level.belongscene.get(), "scene" + std::to_string(i / 10 + 1));
    EXPECT_EQ(level.isunlcok.get(), i == 0);
    // A level plays for one to four minutes, and allows up to twice that.
    EXPECT_GE(level.Time, 60.0f);
    EXPECT_LE(level.Time, 480.0f);
    // The first level of a map is exempt, so the time may drop again where a new map begins, as at
    // i = 10.
    if (i % 10 != 0) {
      EXPECT_GT(level.Time, levels[i - 1]->Time);
    }
    // These four checks form one strict chain, 0 < g1st < g2st < g3st < Time, so no two limits may
    // coincide.
    EXPECT_GT(level.Time, level.g3st);
    EXPECT_GT(level.g3st, level.g2st);
    EXPECT_GT(level.g2st, level.g1st);
    EXPECT_GT(level.g1st, 0.0f);
    EXPECT_GT(level.money, 0);
    EXPECT_GE(level.weather, 0);  // 0 is any of the four presets, 1 to 4 one of them
    EXPECT_LE(level.weather, 4);
  }
}

TEST_F(PackagedTableTest, FourteenVehiclesWhoseItemsAllExist) {
  RecordList<CarRecord> cars = DataTableExtensions::GetDataList<CarRecord>();
  std::vector<std::string> expected;
  // The order counts: car1 to car7 come first, then Loader1 to Loader7.
  for (const char* kind : {"car", "Loader"}) {
    for (int n = 1; n <= 7; ++n) expected.push_back(kind + std::to_string(n));
  }
  EXPECT_EQ(DataTableExtensions::GetKeysList(cars), expected);

  std::set<std::string> itemKeys;
  for (const std::string& key : DataTableExtensions::GetKeysList<ItemRecord>())
    itemKeys.insert(key);
  for (const auto& car : cars) {
    SCOPED_TRACE(car->Key());
    std::string lower = car->Key();
    // Item keys begin with the vehicle key in lower case, so Loader3 owns loader3_Wheel2. The cast
    // to unsigned char is needed because tolower is undefined for negative values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Looking at the last character is enough while the numbers stop at 7; a vehicle numbered 11
    // would also match.
    bool first = car->Key().back() == '1';
    EXPECT_EQ(car->isunlcok.get(), first);
    EXPECT_EQ(car->money.get() == 0, first);
    EXPECT_LE(car->speed + car->speedAdd * 5, 70.0f);
    EXPECT_LE(car->handl + car->handlAdd * 5, 60.0f);
    EXPECT_GT(car->upDateMoney, 0);
    EXPECT_FALSE(DataTableExtensions::IsNullOrEmpty(car->unlockType.get()));
    for (const auto* ref : {&car->temppaint, &car->tempwheel, &car->nowpaint, &car->nowwheel}) {
      EXPECT_TRUE(itemKeys.contains(ref->get()->Key())) << ref->name();
    }
    struct ListShape {
      const RecordList<ItemRecord>* list;
      const char* part;
      size_t count;
    };
    // A vehicle has 5 + 6 + 6 = 17 items, but car1 and Loader1 have one fewer in the last list.
    // That gives 12 * 17 + 2 * 16 = 236, the total expected at the end.
    for (ListShape shape : {ListShape{&car->paint_list.get(), "_Paint", 5},
                            ListShape{&car->wheel_list.get(), "_Wheel", 6},
                            ListShape{&car->borad_list.get(), "_Borad", first ? 5u : 6u}}) {
      // Guards the indexing below, which would run past the end of a shorter list.
      ASSERT_EQ(shape.list->size(), shape.count) << shape.part;
      for (size_t i = 0; i < shape.count; ++i) {
        const ItemRecord& item = *(*shape.list)[i];
        EXPECT_EQ(item.Key(), lower + shape.part + std::to_string(i + 1));
        EXPECT_EQ(item.isunlcok.get(), i == 0) << item.Key();
        EXPECT_EQ(item.money.get() == 0, i == 0) << item.Key();
        EXPECT_FALSE(item.resouce.get().empty()) << item.Key();
      }
    }
  }
  // Nothing else hides among the items.
  EXPECT_EQ(itemKeys.size(), 14u * 17u - 2u);
}

TEST_F(PackagedTableTest, FourMapsTheFirstOpenAndFreeAndTheUnlockWays) {
  RecordList<SceneDataRecord> maps = DataTableExtensions::GetDataList<SceneDataRecord>();
  ASSERT_EQ(maps.size(), 4u);
  for (size_t i = 0; i < maps.size(); ++i) {
    const SceneDataRecord& map = *maps[i];
    EXPECT_EQ(map.Key(), "scene" + std::to_string(i + 1));
    EXPECT_EQ(map.isunlcok.get(), i == 0);
    if (i > 0) {
      EXPECT_GT(map.money, maps[i - 1]->money);
    }
    EXPECT_FALSE(map.sceneShowName.get().empty());
    EXPECT_FALSE(map.info.get().empty());
    EXPECT_FALSE(DataTableExtensions::IsNullOrEmpty(map.unlockType.get()));
  }
  EXPECT_EQ(maps[0]->money, 0);
  EXPECT_EQ(DataTableExtensions::GetKeysList<UnlockTypeRecord>(),
            (std::vector<std::string>{"Coin", "WatchAd", "CoinAndWatchAd", "Gift"}));
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(PackagedTableTest, AtTheFortiethLevelThereIsNoNextOne) {
  Main& main = Main::Sington();
  EXPECT_FALSE(main.IsLastLevel());
  main.GetUserData()->nowlevel = 40;
  EXPECT_TRUE(main.IsLastLevel());
  // Counted after the assignment to nowlevel, which saves a key of its own; from here on unlocking
  // a next level must add none.
  size_t saved = game.prefs.values().size();
  main.SetNextLevelUnlock();
  EXPECT_EQ(game.prefs.values().size(), saved);
  EXPECT_FALSE(main.CanShowSkipLevelButton());
  EXPECT_EQ(main.GetUserCarIndex(), 0);
}

}  // namespace
}  // namespace tipper
