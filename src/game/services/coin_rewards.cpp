/*
 * Pays coins into the player record and plays the sounds, floating text and counting numbers that
 * go with them. There are two orders of payment: CoinReward holds the sum in pendingCoins_ until
 * the floating text has ended, while the CoinRewardWithAnim family pays at once and lets the
 * display catch up. Held coins leave through Settle, reached by a timer or by the lifecycle hooks
 * at the end, whichever comes first. The delays run unscaled, so a time scale of 0 does not hold a
 * payment back.
 */
#include "game/services/coin_rewards.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/foundation/data/main.h"
#include "game/foundation/time/time_manager.h"
#include "game/services/watch_ad_buttons.h"

namespace tipper {

namespace {

constexpr const char* kBuySound = "Buy";
constexpr const char* kRewardSound = "GetReward";

void PlaySound(const char* group) {
  if (Audio::Exists()) Audio::Get().PlaySound(group);
}

// Without a player record the amount is logged and not kept for a later try.
void AddCoins(int coins) {
  std::shared_ptr<UserDataRecord> user = Main::Sington().GetUserData();
  if (!user) {
    Log::Error("no player record to pay {} coins to", coins);
    return;
  }
  user->money = user->money.get() + coins;
}

// Accepts the text only when the number fills it completely: "120" gives 120, while "+120",
// "1,200", an empty text or a number too large for int gives 0.
int ParseWhole(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// ---- GetRewardAnim ----

void GetRewardAnim::Describe(Type<GetRewardAnim>& type) {
  type.Field("targetText", &GetRewardAnim::targetText)
      .Field("animTime", &GetRewardAnim::animTime)
      .Field("moveDistance", &GetRewardAnim::moveDistance)
      .Operation("PlayAnim", &GetRewardAnim::PlayAnim);
}

// Animates a copy, so the source text stays as it is and several plays can overlap. With the
// default animTime of 2 and a rise share of 0.8, the copy rises for 1.6 seconds and then fades for
// 0.4.
void GetRewardAnim::PlayAnim() {
  if (!targetText) return;
  SceneObject& original = targetText->object();
  SceneObject& copy = Instantiate(original, original.parent());
  // The source text may itself be inactive, but the copy has to be visible.
  copy.SetActive(true);
  copy.transform().SetPosition(targetText->position());
  copy.transform().SetRotation(targetText->rotation());
  copy.transform().SetLocalScale(Vec3(1, 1, 1));
  auto* group = copy.GetComponent<CanvasGroup>();
  if (!group) group = &copy.AddComponent<CanvasGroup>();
  // The callbacks hold Refs instead of raw pointers because the copy can be destroyed before the
  // sequence ends, for instance together with its parent. They test the Ref first and then leave
  // the missing object alone.
  Ref<SceneObject> flying(&copy);
  Ref<CanvasGroup> fade(group);
  Vec3 end = copy.transform().position() + Vec3(0, moveDistance, 0);
  float fadeSeconds = animTime * (1 - kRiseShare);
  Tweens::NewSequence(*this)
      .Append(Tweens::Move(*this, copy.transform(), end, animTime * kRiseShare).SetUnscaled())
      .Append(Tweens::To<float>(
                  *this, [fade] { return fade ? fade->alpha() : 0.0f; },
                  [fade](float alpha) {
                    if (fade) fade->SetAlpha(alpha);
                  },
                  0.0f, fadeSeconds)
                  .SetUnscaled())
      .OnComplete([flying] {
        if (flying) Destroy(*flying);
      })
      .SetUnscaled();
}

// ---- RewardResponses ----

void RewardResponses::Describe(Type<RewardResponses>& type) {
  type.Field("cashAnim", &RewardResponses::cashAnim)
      .Field("cashAnimText", &RewardResponses::cashAnimText)
      .Field("TargetText", &RewardResponses::TargetText)
      .Field("TargetTotalText", &RewardResponses::TargetTotalText)
      .Field("TargetMultiText", &RewardResponses::TargetMultiText)
      .Operation("CoinReward", &RewardResponses::CoinReward)
      .Operation("CoinRewardWithAnim", &RewardResponses::CoinRewardWithAnim)
      .Operation("CoinCountRewardWithAnim", static_cast<void (RewardResponses::*)(int)>(
                                                &RewardResponses::CoinCountRewardWithAnim))
      .Operation("ToggleWatchAdButton", &RewardResponses::ToggleWatchAdButton);
}

int RewardResponses::ParseCount(const Text* text) { return text ? ParseWhole(text->text()) : 0; }

void RewardResponses::OnStart() {
  if (cashAnim) cashAnim->SetActive(false);
}

// Needs cashAnim to be set; the callers check that. Returns the seconds to wait before going on,
// which is 0 when the animation component is missing, so the reward still proceeds.
float RewardResponses::PlayFloatingText() {
  auto* anim = cashAnim->GetComponent<GetRewardAnim>();
  if (!anim) {
    Log::Error("{}: the cash animation object has no GetRewardAnim", Path());
    return 0;
  }
  anim->PlayAnim();
  return anim->animTime;
}

void RewardResponses::Settle() {
  if (pendingCoins_ == 0) return;
  // Zeroed before paying, so a later timer or another hook finds 0 and cannot pay the same coins
  // twice.
  int coins = std::exchange(pendingCoins_, 0);
  PlaySound(kBuySound);
  AddCoins(coins);
}

void RewardResponses::CoinReward(int coin) {
  // If either display object is missing there is no animation to wait for, and the coins are paid
  // immediately.
  if (!cashAnimText || !cashAnim) {
    AddCoins(coin);
    PlaySound(kBuySound);
    return;
  }
  cashAnimText->SetText(fmt::format("+{}", coin));
  float delay = PlayFloatingText();
  // Paid when the text has flown, or earlier if this object goes first.
  pendingCoins_ += coin;
  // Rewards that overlap share one payment: 10 followed by 20 makes 30 pending, the first timer
  // pays 30 and the second finds nothing left.
  Tweens::DelayedCall(*this, delay, [this] { Settle(); }).SetUnscaled();
}

void RewardResponses::CoinRewardWithAnim(float pesent) {
  int reward = ParseCount(TargetText.get());
  float extraValue = static_cast<float>(reward) * pesent;
  // With TargetText showing 100 and pesent 0.5, reward is 100 and extra is 50. A NaN or infinite
  // product counts as 0, because converting it to int is undefined.
  int extra = std::isfinite(extraValue) ? static_cast<int>(extraValue) : 0;
  CoinCountRewardWithAnim(reward, extra, pesent);
}

void RewardResponses::CoinCountRewardWithAnim(int targetReward) {
  CoinCountRewardWithAnim(ParseCount(TargetText.get()), targetReward, -1);
}

void RewardResponses::CoinCountRewardWithAnim(int reward, int targetReward, float pesent) {
  // Paid before any display work, so losing this object during the animation cannot lose the
  // coins. For that reason pendingCoins_ is not used on this path.
  AddCoins(targetReward);
  if (cashAnimText) cashAnimText->SetText(fmt::format("+{}", targetReward));
  if (!cashAnim) return;
  float delay = PlayFloatingText();
  Tweens::DelayedCall(*this, delay, [this, reward, targetReward, pesent] {
    PlaySound(kBuySound);
    if (TargetText) {
      PlaySound(kRewardSound);
      // Counts from the base reward up to base plus extra, for example from 100 to 150.
      StartRoutine(DoAnim(TargetText, reward, reward + targetReward, kRewardCountSeconds,
                          [this] { ToggleWatchAdButton(); }));
    }
    if (TargetTotalText) {
      // The starting total is read from the label when the delay ends, not from the player record,
      // which already contains the coins.
      int from = ParseCount(TargetTotalText.get());
      StartRoutine(DoAnim(TargetTotalText, from, from + targetReward, kTotalCountSeconds,
                          [this] { ToggleWatchAdButton(); }));
    }
    // The one-argument form has no multiplier to show (its fraction is -1).
    if (TargetMultiText && pesent >= 0) {
      std::string shown = TargetMultiText->text();
      // Skips the leading character, so "x3" gives 3; with pesent 0.5 the label then becomes
      // "x4.5".
      int base = shown.empty() ? 0 : ParseWhole(std::string_view(shown).substr(1));
      TargetMultiText->SetText(fmt::format("x{}", (pesent + 1) * static_cast<float>(base)));
    }
  }).SetUnscaled();
}

Routine RewardResponses::DoAnim(Ref<Text> numberText, int from, int to, float time,
                                std::function<void()> callback) {
  float elapsed = 0;
  while (elapsed <= time) {
    // While the game's time scale is 0 the count advances in real time, otherwise it would never
    // finish.
    elapsed += TimeManager::scale() != 0 ? Time::deltaTime() : Time::unscaledDeltaTime();
    // A time of 0 goes straight to the full share instead of dividing by zero.
    float share = time > 0 ? elapsed / time : 1.0f;
    if (numberText) {
      numberText->SetText(std::to_string(static_cast<int>(share * (to - from) + from)));
    }
    co_await NextFrame();
  }
  // Frames rarely end exactly at the chosen time, so the final number is written explicitly. The
  // callback runs even if the label has been destroyed meanwhile.
  if (numberText) numberText->SetText(std::to_string(to));
  if (callback) callback();
}

// Can run twice for one reward, once for each finished count; the second run sets the same states
// again.
void RewardResponses::ToggleWatchAdButton() {
  if (auto* limited = GetComponent<WatchAdGetReward>()) {
    limited->SetEnabled(false);
    ToggleButtonActive(limited->watchAdButton.get(), false);
  }
  if (auto* twoStates = GetComponent<WatchAdButtonWithTwoStates>()) {
    twoStates->SetEnabled(false);
    ToggleObjectActive(twoStates->availableObject.get(), false);
  }
}

void RewardResponses::OnDisable() { Settle(); }
void RewardResponses::OnDestroy() { Settle(); }
void RewardResponses::OnAppPause(bool paused) {
  if (paused) Settle();
}
void RewardResponses::OnAppQuit() { Settle(); }

}  // namespace tipper
