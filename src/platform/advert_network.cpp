/*
 * Simulates an advert network with countdowns instead of downloads. Load calls start a slot's
 * countdown, Update runs it down and marks the slot ready or failed, and a show call uses up the
 * ready slot and puts up a card that stays until CloseCard. Calls only queue their events in
 * pending_; the next Update hands them to onEvent. Initialise must come first, since loads before
 * it are ignored and Update then advances no countdown.
 */
#include "platform/advert_network.h"

#include <array>
#include <utility>

#include "platform/log_sink.h"

namespace tipper {

namespace {

// Not owned: SetAdverts only stores the pointer, and a LocalAdvertNetwork clears it on destruction
// if it is the one installed.
AdvertNetwork* current = nullptr;

// What the local cards say, in turn: our network has nothing to sell.
constexpr std::array<std::string_view, 6> kTips = {
    "Tip: lower the bucket before you drive into a heap.",
    "Tip: brake before the tipping point, not on it.",
    "Tip: a full truck turns wider; take corners slowly.",
    "Tip: the mini-map arrow always points at the next goal.",
    "Tip: upgrades in the garage make every machine stronger.",
    "Tip: park straight; the bay only counts when all wheels are in.",
};

using Kind = AdvertEvent::Kind;

AdvertEvent Failure(Kind kind, int code, std::string_view description) {
  AdvertEvent event{.kind = kind, .errorCode = code};
  event.description.assign(description.data(), description.size());
  return event;
}

}  // namespace

AdvertNetwork* Adverts() { return current; }
void SetAdverts(AdvertNetwork* network) { current = network; }

LocalAdvertNetwork::LocalAdvertNetwork() = default;
LocalAdvertNetwork::~LocalAdvertNetwork() {
  if (current == this) current = nullptr;
}

// Loads already running are not cancelled by kOff; they count down and then end without fill. The
// interstitial and banner are dropped without an event, while a lost rewarded video is announced.
void LocalAdvertNetwork::SetFill(Fill fill) {
  fill_ = fill;
  // A network that has nothing more to show loses what it held.
  if (fill_ == Fill::kOff) {
    interstitial_.ready = false;
    banner_.ready = false;
    if (rewarded_.ready) {
      rewarded_.ready = false;
      Raise({.kind = Kind::kRewardedVideoAvailabilityChanged, .available = false});
    }
  }
  // Faster loading takes effect on what is loading now.
  if (fill_ == Fill::kFast) {
    for (Slot* slot : {&interstitial_, &banner_, &rewarded_}) {
      // Only shortens: a load with 120 seconds left drops to 1, one with 0.4 left keeps its 0.4.
      if (slot->loading && slot->secondsLeft > kFastLoadSeconds)
        slot->secondsLeft = kFastLoadSeconds;
    }
  }
}

void LocalAdvertNetwork::Initialise(std::string_view, const std::vector<std::string>&) {
  initialised_ = true;
  // Rewarded videos have no load call, so their first load begins here.
  Start(rewarded_, kRewardedLoadSeconds);
}

void LocalAdvertNetwork::ValidateIntegration() {
  WriteLog(LogLevel::kInfo, "local advert network: integration complete, no network to sell from");
}

// kFail loads at the normal pace, because it fails only when a card is shown.
double LocalAdvertNetwork::LoadSeconds(double normal) const {
  if (fill_ == Fill::kOff) return kFailureSeconds;
  if (fill_ == Fill::kFast) return kFastLoadSeconds;
  return normal;
}

void LocalAdvertNetwork::Start(Slot& slot, double loadSeconds) {
  // A repeated load request neither restarts a running countdown nor replaces a ready advert.
  if (slot.loading || slot.ready) return;
  slot.loading = true;
  slot.secondsLeft = LoadSeconds(loadSeconds);
}

void LocalAdvertNetwork::LoadInterstitial() {
  if (!initialised_) return;
  Start(interstitial_, kInterstitialLoadSeconds);
}

void LocalAdvertNetwork::ShowInterstitial() {
  // One card at a time: a ready interstitial is refused while another card is up, and stays ready
  // for later.
  if (!interstitial_.ready || card_.kind != AdvertCardState::Kind::kNone) {
    Raise(Failure(Kind::kInterstitialShowFailed, kShowFailCode, "no interstitial ready"));
    return;
  }
  if (fill_ == Fill::kFail) {
    interstitial_.ready = false;
    Raise(Failure(Kind::kInterstitialShowFailed, kShowFailCode, "the card could not be shown"));
    return;
  }
  interstitial_.ready = false;
  card_ = {.kind = AdvertCardState::Kind::kInterstitial, .tip = NextTip()};
  Raise({.kind = Kind::kInterstitialOpened});
  Raise({.kind = Kind::kInterstitialShowSucceeded});
}

void LocalAdvertNetwork::LoadBanner(AdvertBannerSize size, AdvertBannerEdge edge) {
  if (!initialised_) return;
  bannerSize_ = size;
  bannerEdge_ = edge;
  bannerShown_ = true;  // a loaded banner shows unless hidden
  // Clears the slot so that Start accepts it; a new size or edge therefore always loads afresh.
  banner_ = {};
  Start(banner_, kBannerLoadSeconds);
}

// Records only the wish to show; bannerVisible also needs the slot to be ready.
void LocalAdvertNetwork::DisplayBanner() { bannerShown_ = true; }

void LocalAdvertNetwork::DestroyBanner() {
  banner_ = {};
  bannerShown_ = false;
}

void LocalAdvertNetwork::ShowRewardedVideo() {
  if (!rewarded_.ready || card_.kind != AdvertCardState::Kind::kNone) {
    Raise(Failure(Kind::kRewardedVideoShowFailed, kShowFailCode, "no rewarded video available"));
    return;
  }
  rewarded_.ready = false;
  // The video is spent whether or not the card then appears, so the loss of availability goes out
  // ahead of either outcome.
  Raise({.kind = Kind::kRewardedVideoAvailabilityChanged, .available = false});
  if (fill_ == Fill::kFail) {
    Raise(Failure(Kind::kRewardedVideoShowFailed, kShowFailCode, "the card could not be shown"));
    Start(rewarded_, kRewardedLoadSeconds);
    return;
  }
  card_ = {.kind = AdvertCardState::Kind::kRewarded,
           .secondsLeft = kRewardedCardSeconds,
           .tip = NextTip()};
  Raise({.kind = Kind::kRewardedVideoOpened});
  Raise({.kind = Kind::kRewardedVideoStarted});
}

// Only Update pays the reward, and only while the card is up, so closing before its countdown ends
// forfeits it. The next rewarded video starts loading here; an interstitial waits for its own load
// call.
void LocalAdvertNetwork::CloseCard() {
  switch (card_.kind) {
    case AdvertCardState::Kind::kNone:
      return;
    case AdvertCardState::Kind::kInterstitial:
      Raise({.kind = Kind::kInterstitialClosed});
      break;
    case AdvertCardState::Kind::kRewarded:
      Raise({.kind = Kind::kRewardedVideoClosed});
      Start(rewarded_, kRewardedLoadSeconds);
      break;
  }
  card_ = {};
}

// Fill is judged when the countdown ends, not when it began, so a load started under kOff succeeds
// if fill has returned by then.
void LocalAdvertNetwork::Finish(Slot& slot, Kind loaded, Kind failed) {
  slot.loading = false;
  if (fill_ == Fill::kOff) {
    Raise(Failure(failed, kNoFillCode, "no fill"));
    return;
  }
  slot.ready = true;
  Raise({.kind = loaded, .available = true});
}

void LocalAdvertNetwork::Update(double realSeconds) {
  // Events of earlier calls go out first, so none arrives inside its call.
  std::vector<AdvertEvent> due = std::exchange(pending_, {});
  for (const AdvertEvent& event : due) {
    if (onEvent) onEvent(event);
  }
  // Pausing stops the countdowns but not the delivery above.
  if (paused_ || !initialised_ || realSeconds <= 0) return;

  // The rewarded flag makes the payment happen once, though the card stays up afterwards. With
  // 2-second steps, 5 seconds run 3, 1, -1; the last is set to 0 and pays.
  if (card_.kind == AdvertCardState::Kind::kRewarded && !card_.rewarded) {
    card_.secondsLeft -= realSeconds;
    if (card_.secondsLeft <= 0) {
      card_.secondsLeft = 0;
      card_.rewarded = true;
      Raise({.kind = Kind::kRewardedVideoEnded});
      // Failure serves here just to fill in the kind and description; code 0 means no error.
      AdvertEvent reward = Failure(Kind::kRewardedVideoRewarded, 0, "Coins");
      reward.rewardAmount = 1;
      Raise(std::move(reward));
    }
  }
  auto tick = [&](Slot& slot, Kind loaded, Kind failed) {
    if (!slot.loading) return;
    slot.secondsLeft -= realSeconds;
    if (slot.secondsLeft <= 0) Finish(slot, loaded, failed);
  };
  tick(interstitial_, Kind::kInterstitialReady, Kind::kInterstitialLoadFailed);
  tick(banner_, Kind::kBannerLoaded, Kind::kBannerLoadFailed);
  // Rewarded videos load by themselves, as real networks do, and report only
  // a change of availability.
  if (rewarded_.loading) {
    rewarded_.secondsLeft -= realSeconds;
    if (rewarded_.secondsLeft <= 0) {
      rewarded_.loading = false;
      if (fill_ != Fill::kOff) {
        rewarded_.ready = true;
        Raise({.kind = Kind::kRewardedVideoAvailabilityChanged, .available = true});
      }
    }
  }
  // Retries after a load without fill, which under kOff means another 3-second wait each time,
  // with no event. While a rewarded card is up the reload is left to CloseCard.
  if (!rewarded_.loading && !rewarded_.ready && card_.kind != AdvertCardState::Kind::kRewarded) {
    Start(rewarded_, kRewardedLoadSeconds);
  }
}

void LocalAdvertNetwork::Raise(AdvertEvent event) { pending_.push_back(std::move(event)); }

std::string LocalAdvertNetwork::NextTip() {
  // Both kinds of card share the counter, and the remainder wraps it: after six tips the seventh
  // card shows the first again.
  std::string tip(kTips[nextTip_ % kTips.size()]);
  ++nextTip_;
  return tip;
}

}  // namespace tipper
