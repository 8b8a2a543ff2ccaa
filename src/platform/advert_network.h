#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tipper {

enum class AdvertBannerSize { kStandard, kSmart };
/// Numbered as advert networks number them.
enum class AdvertBannerEdge { kTop = 1, kBottom = 2 };

/// Everything an advert network reports. Events always arrive on a later
/// frame than the call that caused them, from AdvertNetwork::Update.
struct AdvertEvent {
  enum class Kind {
    kBannerLoaded,
    kBannerLoadFailed,
    kBannerClicked,
    kBannerScreenPresented,
    kBannerScreenDismissed,
    kBannerLeftApplication,
    kInterstitialReady,
    kInterstitialLoadFailed,
    kInterstitialShowSucceeded,
    kInterstitialClicked,
    kInterstitialOpened,
    kInterstitialShowFailed,
    kInterstitialClosed,
    kRewardedVideoRewarded,
    kRewardedVideoShowFailed,
    kRewardedVideoClicked,
    kRewardedVideoAvailabilityChanged,
    kRewardedVideoOpened,
    kRewardedVideoClosed,
    kRewardedVideoStarted,
    kRewardedVideoEnded,
  };
  Kind kind;
  int errorCode = 0;
  std::string description;  ///< the error, or the reward's name
  int rewardAmount = 0;
  bool available = false;  ///< for kRewardedVideoAvailabilityChanged
};

/// What a full-screen advert looks like while it is up, for whoever draws it.
struct AdvertCardState {
  enum class Kind { kNone, kInterstitial, kRewarded };
  Kind kind = Kind::kNone;
  double secondsLeft = 0;  ///< until a rewarded card has paid; 0 for an interstitial
  bool rewarded = false;   ///< the rewarded card ran its whole length
  std::string tip;         ///< what the card says
};

/// An advert network: one interstitial, one banner and rewarded videos. A port
/// replaces the implementation; the game sees only this.
class AdvertNetwork {
 public:
  virtual ~AdvertNetwork() = default;

  virtual void Initialise(std::string_view appKey, const std::vector<std::string>& units) = 0;
  virtual void SetDebugLogging(bool on) = 0;
  virtual std::string AdvertiserId() const = 0;
  virtual void ValidateIntegration() = 0;
  virtual void SetPaused(bool paused) = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;

  virtual void LoadBanner(AdvertBannerSize size, AdvertBannerEdge edge) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;

  /// The full-screen card now up, if any; CloseCard is its close button.
  virtual AdvertCardState card() const = 0;
  virtual void CloseCard() = 0;
  /// Whether a banner strip is on screen now, and where.
  virtual bool bannerVisible() const = 0;
  virtual AdvertBannerEdge bannerEdge() const = 0;
  virtual AdvertBannerSize bannerSize() const = 0;

  /// Runs the network's own time, in real seconds, and raises its events.
  virtual void Update(double realSeconds) = 0;

  std::function<void(const AdvertEvent&)> onEvent;
};

/// Our own network, for a desktop that has none to buy from: it shows a card
/// with a driving tip, says so on its face, and keeps the timings and events of
/// a real one. An interstitial takes three minutes to load (the first and each
/// next), a rewarded card runs five seconds and may be closed early without
/// reward, a failure is reported after a few seconds.
class LocalAdvertNetwork : public AdvertNetwork {
 public:
  /// on: adverts to show; off: nothing to show; fail: showing fails;
  /// fast: as on, loading in a second (for scripts that cannot wait minutes).
  enum class Fill { kOn, kOff, kFail, kFast };

  static constexpr double kInterstitialLoadSeconds = 180;
  static constexpr double kFastLoadSeconds = 1;
  static constexpr double kBannerLoadSeconds = 2;
  static constexpr double kRewardedLoadSeconds = 2;
  static constexpr double kFailureSeconds = 3;
  static constexpr double kRewardedCardSeconds = 5;
  static constexpr int kNoFillCode = 509;
  static constexpr int kShowFailCode = 520;

  LocalAdvertNetwork();
  ~LocalAdvertNetwork() override;

  void SetFill(Fill fill);
  Fill fill() const { return fill_; }
  bool initialised() const { return initialised_; }

  void Initialise(std::string_view appKey, const std::vector<std::string>& units) override;
  void SetDebugLogging(bool on) override { debugLogging_ = on; }
  std::string AdvertiserId() const override { return "local"; }
  void ValidateIntegration() override;
  void SetPaused(bool paused) override { paused_ = paused; }

  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitial_.ready; }
  void ShowInterstitial() override;

  void LoadBanner(AdvertBannerSize size, AdvertBannerEdge edge) override;
  void DisplayBanner() override;
  void HideBanner() override { bannerShown_ = false; }
  void DestroyBanner() override;

  bool IsRewardedVideoAvailable() const override { return rewarded_.ready; }
  void ShowRewardedVideo() override;

  AdvertCardState card() const override { return card_; }
  void CloseCard() override;
  bool bannerVisible() const override { return banner_.ready && bannerShown_; }
  AdvertBannerEdge bannerEdge() const override { return bannerEdge_; }
  AdvertBannerSize bannerSize() const override { return bannerSize_; }

  void Update(double realSeconds) override;

 private:
  /// One advert being loaded: ready when its countdown ends with fill.
  struct Slot {
    bool loading = false;
    bool ready = false;
    double secondsLeft = 0;
  };
  void Start(Slot& slot, double loadSeconds);
  void Finish(Slot& slot, AdvertEvent::Kind loaded, AdvertEvent::Kind failed);
  void Raise(AdvertEvent event);
  double LoadSeconds(double normal) const;
  std::string NextTip();

  Fill fill_ = Fill::kOn;
  bool initialised_ = false;
  bool debugLogging_ = false;
  bool paused_ = false;
  Slot interstitial_, banner_, rewarded_;
  bool bannerShown_ = false;
  AdvertBannerEdge bannerEdge_ = AdvertBannerEdge::kTop;
  AdvertBannerSize bannerSize_ = AdvertBannerSize::kSmart;
  AdvertCardState card_;
  size_t nextTip_ = 0;
  std::vector<AdvertEvent> pending_;  ///< raised on the next Update
};

/// The network in use; the app sets it. Absent in bare tests.
AdvertNetwork* Adverts();
void SetAdverts(AdvertNetwork* network);

}  // namespace tipper
