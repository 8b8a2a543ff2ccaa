/*
 * Each frame compares the balance with the last one shown and sets the text only on a change;
 * enabling forgets that value.
 */
#include "game/progression/economy/coins_label.h"

#include <string>

#include "engine/canvas/text.h"
#include "game/progression/economy/coins.h"

namespace tipper {

void CoinsLabel::Describe(Type<CoinsLabel>& type) {
  type.Field("label", &CoinsLabel::label, Required);
}

void CoinsLabel::OnEnable() { shown_ = -1; }

void CoinsLabel::OnFrame() {
  int coins = CoinPurse::Balance();
  if (coins == shown_ || !label) return;
  shown_ = coins;
  label->SetText(CoinPurse::Format(coins));
}

}  // namespace tipper
