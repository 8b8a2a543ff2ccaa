// The prices of maps and vehicles against what the campaign pays a player
// who never watches an advert. It reads the shipped rows as they stand, so a
// change of rewards or prices that leaves such a player stuck fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/data/data_table_extensions.h"
#include "game/gameplay/level/level_result.h"
#include "game/progression/economy/coins.h"
#include "game/progression/unlock_type_panel.h"
#include "progression_harness.h"

namespace tipper {
namespace {

using namespace testing_support;

/// Seconds left beyond the three-star threshold: the least a three-star win has.
constexpr float kSpareSeconds = 1;
/// The levels before which the player takes a day's bonus: three evenings of
/// about thirteen levels each.
constexpr int kBonusLevels[] = {1, 14, 27};
/// "A new vehicle every few levels": never more levels than this without one.
constexpr int kMostLevelsWithoutANewVehicle = 5;

struct Level {
  std::string map;
  int income = 0;  ///< coins its first three-star win pays, with that day's bonus
};

struct Vehicle {
  std::string key;
  int price = 0;
};

/// What each day's cell pays for the claim without an advert, as its label says.
std::vector<int> DailyBonuses(ServicesGame& game) {
  std::vector<int> bonuses;
  OpenMenu(game);
  DailyBonusControl* daily = OpenDaily(game);
  if (!daily) return bonuses;
  for (const Ref<OneDayItem>& cell : daily->dayList) {
    auto* coins = dynamic_cast<CoinItem*>(cell.get());
    bonuses.push_back(coins ? LabelAmount(coins->nomalReward.get()) : 0);
  }
  return bonuses;
}

std::vector<Level> Campaign(const std::vector<int>& bonuses) {
  std::vector<Level> levels;
  for (const std::string& key : Main::Sington().GetKeysBySchema("LevelData")) {
    auto row = DataTableExtensions::TryGetCustom<LevelDataRecord>(key);
    if (!row) continue;
    const float thresholds[LevelResult::kStarCount] = {row->g1st.get(), row->g2st.get(),
                                                       row->g3st.get()};
    LevelResult win =
        LevelResult::Score(row->g3st.get() + kSpareSeconds, thresholds, 0, row->money.get());
    EXPECT_EQ(win.stars, 3) << key;
    levels.push_back({row->belongscene.get(), win.starBonus + win.timeBonus});
  }
  for (size_t day = 0; day < std::size(kBonusLevels); ++day) {
    size_t at = static_cast<size_t>(kBonusLevels[day] - 1);
    if (at < levels.size() && day < bonuses.size()) levels[at].income += bonuses[day];
  }
  return levels;
}

TEST(CampaignPricesTest, APlayerWhoWatchesNoAdvertAffordsEachMapOnReachingItAndANewVehicleOften) {
  ServicesGame game;
  const std::vector<int> bonuses = DailyBonuses(game);
  ASSERT_GE(bonuses.size(), std::size(kBonusLevels));
  const std::vector<Level> levels = Campaign(bonuses);
  ASSERT_EQ(levels.size(), 40u);

  std::map<std::string, int> mapPrice;
  for (const auto& row : DataTableExtensions::GetDataList<SceneDataRecord>()) {
    mapPrice[row->Key()] = row->isunlcok.get() ? 0 : row->money.get();
  }
  // The vehicles such a player can have: the locked ones sold for coins,
  // bought cheapest first.
  std::vector<Vehicle> forSale;
  for (const auto& row : DataTableExtensions::GetDataList<CarRecord>()) {
    if (!row->isunlcok.get() &&
        UnlockTypePanel::UnlockTypeAvailable(row->unlockType.get().get(), UnlockTypeKeys::Coin)) {
      forSale.push_back({row->Key(), row->money.get()});
    }
  }
  std::stable_sort(forSale.begin(), forSale.end(),
                   [](const Vehicle& a, const Vehicle& b) { return a.price < b.price; });
  ASSERT_GE(forSale.size(), 8u) << "most of the garage is for coins";

  // Coins still needed for the next map after `level` (0-based), beyond what
  // the levels before it pay: a player keeps that much back.
  auto reserve = [&](size_t level) {
    int coming = 0;
    for (size_t next = level + 1; next + 1 < levels.size(); ++next) {
      coming += levels[next].income;
      if (levels[next + 1].map != levels[next].map) {
        return std::max(0, mapPrice[levels[next + 1].map] - coming);
      }
    }
    return 0;
  };

  int coins = CoinPurse::Balance();
  size_t bought = 0;
  int lastPurchase = 0;  // level number; 0 is the start
  for (size_t i = 0; i < levels.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    coins += levels[i].income;
    if (i + 1 < levels.size() && levels[i + 1].map != levels[i].map) {
      const int price = mapPrice[levels[i + 1].map];
      EXPECT_GE(coins, price) << levels[i + 1].map << " reached after level " << number;
      coins -= price;
    }
    while (bought < forSale.size() && coins - forSale[bought].price >= reserve(i)) {
      coins -= forSale[bought].price;
      ++bought;
      EXPECT_LE(number - lastPurchase, kMostLevelsWithoutANewVehicle)
          << forSale[bought - 1].key << " bought after level " << number;
      lastPurchase = number;
    }
  }
  EXPECT_EQ(bought, forSale.size()) << "the campaign pays for every vehicle sold for coins";
}

}  // namespace
}  // namespace tipper
