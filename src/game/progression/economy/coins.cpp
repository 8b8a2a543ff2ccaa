/*
 * Reads and changes the coins in the user record that Main hands out. Purchase and Add both refuse
 * negative amounts and leave things alone when there is no record.
 */
#include "game/progression/economy/coins.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/type.h"
#include "game/foundation/data/main.h"
#include "game/foundation/util/extensity_method.h"

namespace tipper {

namespace {
constexpr int kDigitGroup = 3;
}

int CoinPurse::Balance() {
  auto user = Main::Sington().GetUserData();
  return user ? user->money.get() : 0;
}

bool CoinPurse::CanAfford(int price) { return price >= 0 && Balance() >= price; }

bool CoinPurse::Purchase(int price) {
  // Subtracting a negative price would hand out coins.
  if (price < 0) {
    Log::Error("a price of {} coins is no price", price);
    return false;
  }
  auto user = Main::Sington().GetUserData();
  if (!user || user->money.get() < price) return false;
  user->money = user->money.get() - price;
  return true;
}

void CoinPurse::Add(int amount) {
  if (amount < 0) {
    Log::Error("a reward of {} coins is refused", amount);
    return;
  }
  auto user = Main::Sington().GetUserData();
  if (!user) return;
  // The sum could overflow an int, so the gain is cut to the room left: at 2147483600 coins,
  // adding 100 adds 47.
  int room = std::numeric_limits<int>::max() - user->money.get();
  user->money = user->money.get() + (amount > room ? room : amount);
}

void CoinPayout::Describe(Type<CoinPayout>& type) { type.Operation("Pay", &CoinPayout::Pay); }

void CoinPayout::Pay(int coins) { CoinPurse::Add(coins); }

std::string CoinPurse::Format(int amount) {
  return ExtensityMethod::ToSeparatedNumber(std::to_string(amount), kDigitGroup, ",");
}

}  // namespace tipper
