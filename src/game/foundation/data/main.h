#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "game/foundation/data/records.h"

namespace tipper {

/// The data access singleton, kept across scene loads: the player's record
/// (cached), level records by number and the rules around the next level.
class Main : public Component {
 public:
  static void Describe(Type<Main>& type);

  /// Levels that have a goods count.
  static constexpr int kGoodsLevels = 40;
  static constexpr int kGoodsPerLevel = 16;

  /// The instance; made on first use as an object "Main" kept across scene
  /// loads, which also loads the data table. A Main put in a scene any other
  /// way is not it.
  static Main& Sington();

  /// The player's record, looked up again while the cache is missing or keyless.
  std::shared_ptr<UserDataRecord> GetUserData();
  std::vector<std::string> GetKeysBySchema(std::string_view schemaName);
  /// "level" + the number: "level7".
  static std::string GetLevelDataKey(int levelIndex);
  /// The level's record; an empty-key record when there is no such level.
  std::shared_ptr<LevelDataRecord> GetNowLevelData(int levelIndex);
  /// The level after the player's current one.
  std::shared_ptr<LevelDataRecord> GetNextLevelData();
  bool IsLastLevel();
  /// Unlocks the level after the current one (saved at once).
  void SetNextLevelUnlock();
  /// Offered only while the next level exists and is still locked.
  bool CanShowSkipLevelButton();
  /// The player's truck as an index: the last digit of `nowcar` minus 1 ("car7"
  /// gives 6); 0 when `nowcar` does not end in a digit from 1 to 9.
  int GetUserCarIndex();
  /// Throws std::out_of_range outside 0 to kGoodsLevels - 1.
  int GoodsNum(int level) const;

  std::vector<int> goodsNum = std::vector<int>(kGoodsLevels, kGoodsPerLevel);

 private:
  void OnCreate() override;

  static AppStatic<Ref<Main>> _mainSington;
  std::shared_ptr<UserDataRecord> _userData;
};

}  // namespace tipper
