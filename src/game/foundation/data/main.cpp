/*
 * Gives the game one shared access point to the player's record and the level records, and answers
 * questions about the next level from them. Sington creates the object on first use and has the
 * data table set up; the other methods then look records up through DataTableExtensions. The
 * next-level methods start from the player's `nowlevel`, build the key of the level after it and
 * treat a missing row as the end of the game's levels.
 */
#include "game/foundation/data/main.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/foundation/data/record_keys.h"

namespace tipper {

AppStatic<Ref<Main>> Main::_mainSington;

void Main::Describe(Type<Main>& type) {
  type.Field("goodsNum", &Main::goodsNum)
      .Operation("IsLastLevel", &Main::IsLastLevel)
      .Operation("SetNextLevelUnlock", &Main::SetNextLevelUnlock)
      .Operation("CanShowSkipLevelButton", &Main::CanShowSkipLevelButton)
      .Operation("GetUserCarIndex", &Main::GetUserCarIndex)
      .Operation("GoodsNum", &Main::GoodsNum);
}

Main& Main::Sington() {
  Ref<Main>& instance = *_mainSington;
  if (!instance) {
    SceneObject& object = SceneObject::Create("Main");
    KeepAcrossLoads(object);
    instance = &object.AddComponent<Main>();
    // Also while authoring, when OnCreate does not run.
    DataTableExtensions::InitDataTableManager();
  }
  return *instance;
}

void Main::OnCreate() { DataTableExtensions::InitDataTableManager(); }

std::shared_ptr<UserDataRecord> Main::GetUserData() {
  // Callers share the one cached record, so a change made through one pointer is seen through the
  // others.
  if (DataTableExtensions::IsNullOrEmpty(_userData)) {
    DataTableExtensions::TryGetCustom(std::string(RecordKeys::UserData_UserData), _userData);
  }
  return _userData;
}

std::vector<std::string> Main::GetKeysBySchema(std::string_view schemaName) {
  return DataTableExtensions::GetKeysList(schemaName);
}

std::string Main::GetLevelDataKey(int levelIndex) { return "level" + std::to_string(levelIndex); }

std::shared_ptr<LevelDataRecord> Main::GetNowLevelData(int levelIndex) {
  // Looked up again on each call; level records are not cached here.
  std::shared_ptr<LevelDataRecord> level;
  DataTableExtensions::TryGetCustom(GetLevelDataKey(levelIndex), level);
  return level;
}

std::shared_ptr<LevelDataRecord> Main::GetNextLevelData() {
  return GetNowLevelData(GetUserData()->nowlevel + 1);
}

bool Main::IsLastLevel() {
  // There is no stored level count: with `nowlevel` 7 the answer depends on whether "level8"
  // exists, so a gap in the numbering counts as the end.
  if (DataTableExtensions::ExistKey(GetLevelDataKey(GetUserData()->nowlevel + 1))) return false;
  Log::Info(" Last Level");
  return true;
}

void Main::SetNextLevelUnlock() {
  std::shared_ptr<LevelDataRecord> next = GetNextLevelData();
  // Without this return the flag would be set on a record that has no row behind it.
  if (DataTableExtensions::IsNullOrEmpty(next)) {
    Log::Info(" Last Level");
    return;
  }
  next->isunlcok = true;
}

// With `nowlevel` 7, a locked "level8" gives true, while an unlocked or missing one gives false.
// The outcomes share one exit so that the final log line reports each of them.
bool Main::CanShowSkipLevelButton() {
  bool result = true;
  std::shared_ptr<LevelDataRecord> next = GetNextLevelData();
  if (DataTableExtensions::IsNullOrEmpty(next)) {
    Log::Info(" Last Level");
    result = false;
  } else {
    Log::Info("{}", next->Key());
    if (next->isunlcok) {
      Log::Info("Next Level unlocked");
      result = false;
    }
  }
  Log::Info("Can Show Skip Button : {} --> {} -> Time: {}", GetUserData()->nowlevel.get(),
            result ? "True" : "False", Time::realtimeSinceStartup());
  return result;
}

int Main::GetUserCarIndex() {
  const std::string& car = GetUserData()->nowcar.get();
  // The empty test must come first, as back() on an empty string is undefined. Result 0 stands for
  // "car1" as well as for an unusable name.
  if (car.empty() || car.back() < '1' || car.back() > '9') return 0;
  return car.back() - '1';
}

// A negative level turns into a huge index in the cast, so at() throws for it too.
int Main::GoodsNum(int level) const { return goodsNum.at(static_cast<size_t>(level)); }

}  // namespace tipper
