/*
 * Counts a number in a text towards a new value and polls the player's balance to feed that count.
 * OnEnable starts the virtual DoUpdate routine; moneyShow's version hands the balance to
 * FreashCoins about every half second, which writes the first value straight and starts DoAnim for
 * a later change. FreshFlag is false while a count runs, until DoAnim's callback or OnDisable sets
 * it again.
 */
#include "game/ui/widgets/number_show_with_anim.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "game/foundation/data/main.h"
#include "game/ui/widgets/coroutine_util.h"

namespace tipper {

namespace {
constexpr EnumName<moneyShow::moneyType> kMoneyTypeNames[] = {
    {"money", moneyShow::moneyType::money}};
}  // namespace

std::span<const EnumName<moneyShow::moneyType>> EnumNames(moneyShow::moneyType) {
  return kMoneyTypeNames;
}

void NumberShowWithAnim::Describe(Type<NumberShowWithAnim>& type) {
  type.Field("text", &NumberShowWithAnim::text)
      .Field("money", &NumberShowWithAnim::money)
      .Field("firstEnter", &NumberShowWithAnim::firstEnter)
      .Operation("FreashCoins", &NumberShowWithAnim::FreashCoins)
      .Operation("StartUpdate", &NumberShowWithAnim::StartUpdate)
      .Operation("StopUpdate", &NumberShowWithAnim::StopUpdate);
}

void moneyShow::Describe(Type<moneyShow>& type) {
  type.Base<NumberShowWithAnim>().Field("_moneyType", &moneyShow::_moneyType);
}

void NumberShowWithAnim::FreashCoins(int targetNumber) {
  if (!FreshFlag || !text) return;
  if (firstEnter) {
    text->SetText(std::to_string(targetNumber));
    firstEnter = false;
    money = targetNumber;
    return;
  }
  if (targetNumber == money) return;
  FreshFlag = false;
  // Takes the target before the count ends, so OnDisable can jump to it.
  money = targetNumber;
  // Counts from what the text shows; atoi gives 0 when it starts with no number.
  const int shown = std::atoi(text->text().c_str());
  count_ =
      StartRoutine(DoAnim(text, shown, targetNumber, kCountTime, [this] { FreshFlag = true; }));
  if (Audio::Exists()) Audio::Get().PlaySound(kCountSound, 1);
}

// Moves linearly and drops the fraction: from 100 to 300 over 1 second, 0.25 seconds in shows 150.
// A time of zero or less skips the loop.
Routine NumberShowWithAnim::DoAnim(Ref<Text> target, int from, int to, float time,
                                   std::function<void()> complete) {
  float timer = 0;
  while (time > 0 && timer <= time) {
    timer += CoroutineUtil::UiFrameTime();
    const double value = static_cast<double>(timer) / time * (to - from) + from;
    if (target) target->SetText(std::to_string(static_cast<long long>(std::trunc(value))));
    co_await NextFrame();
  }
  // Lands on the exact target whatever the last frame's length was.
  if (target) target->SetText(std::to_string(to));
  if (complete) complete();
}

Routine NumberShowWithAnim::DoUpdate() { co_await NextFrame(); }

void NumberShowWithAnim::StartUpdate() {
  StopUpdate();
  update_ = StartRoutine(DoUpdate());
}

void NumberShowWithAnim::StopUpdate() {
  if (update_) StopRoutine(update_);
  update_ = {};
}

void NumberShowWithAnim::OnEnable() { StartUpdate(); }

void NumberShowWithAnim::OnDisable() {
  StopUpdate();
  if (!FreshFlag) {
    // A count cut short jumps to its end, so later refreshes are not blocked.
    if (count_) StopRoutine(count_);
    count_ = {};
    if (text) text->SetText(std::to_string(money));
    FreshFlag = true;
  }
}

Routine moneyShow::DoUpdate() {
  while (true) {
    // A change during a count is ignored here and picked up by a poll after it.
    FreashCoins(Main::Sington().GetUserData()->money);
    float waited = 0;
    while (waited < kRefreshInterval) {
      co_await NextFrame();
      waited += CoroutineUtil::UiFrameTime();
    }
  }
}

}  // namespace tipper
