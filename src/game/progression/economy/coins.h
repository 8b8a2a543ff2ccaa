#pragma once

#include <string>

#include "engine/core/component.h"

namespace tipper {

/// Every spend and gain of the player's coins, which live only in the player
/// record's `money`. A purchase is a check that changes nothing, then the
/// payment, in this one place.
class CoinPurse {
 public:
  /// The player's coins now.
  static int Balance();
  /// True when the coins reach `price`; a negative price is never affordable.
  static bool CanAfford(int price);
  /// Takes `price` from the coins (saved at once) when they reach it and
  /// answers true; otherwise changes nothing and answers false.
  static bool Purchase(int price);
  /// Adds a reward; a negative amount is refused (logged).
  static void Add(int amount);
  /// A coin amount as shown: thousands separated, "12,000".
  static std::string Format(int amount);
};

/// A wired event's way to pay the player at once: "CoinPayout.Pay" with the
/// amount as its argument.
class CoinPayout : public Component {
 public:
  static void Describe(Type<CoinPayout>& type);

  void Pay(int coins);
};

}  // namespace tipper
