/*
 * Mirrors the advert network's state onto the scene late in each frame and keeps no copy of it
 * between frames. The close button only asks the network to close its card; the card object is
 * hidden once a later OnLateFrame reads the kind kNone. References are tested before use, so a
 * template may leave out the optional ones.
 */
#include "game/services/advert_card.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/object.h"
#include "platform/advert_network.h"

namespace tipper {

void AdvertCard::Describe(Type<AdvertCard>& type) {
  type.Field("card", &AdvertCard::card, Required)
      .Field("kindText", &AdvertCard::kindText)
      .Field("tipText", &AdvertCard::tipText)
      .Field("countdownText", &AdvertCard::countdownText)
      .Field("closeButton", &AdvertCard::closeButton)
      .Field("closeText", &AdvertCard::closeText)
      .Field("topBanner", &AdvertCard::topBanner)
      .Field("bottomBanner", &AdvertCard::bottomBanner)
      .Operation("Close", &AdvertCard::Close);
}

void AdvertCard::OnStart() {
  if (closeButton) closeButton->onClick.AddListener(*this, [this] { Close(); });
}

void AdvertCard::Close() {
  if (AdvertNetwork* network = Adverts()) network->CloseCard();
}

void AdvertCard::OnLateFrame() {
  AdvertNetwork* network = Adverts();
  AdvertCardState state = network ? network->card() : AdvertCardState{};
  bool up = state.kind != AdvertCardState::Kind::kNone;
  // Switched only when the state differs, so an unchanged card gets no SetActive call on each
  // frame.
  if (card && card->activeSelf() != up) card->SetActive(up);
  if (up) {
    bool rewarded = state.kind == AdvertCardState::Kind::kRewarded;
    if (kindText) kindText->SetText(rewarded ? "TEST ADVERT · REWARDED" : "TEST ADVERT");
    if (tipText) tipText->SetText(state.tip);
    bool running = rewarded && !state.rewarded;
    if (countdownText) {
      // Rounded up, so 4.2 seconds left reads 5 and 0.3 still reads 1.
      countdownText->SetText(
          running ? fmt::format("Reward in {}", static_cast<int>(std::ceil(state.secondsLeft)))
                  : (rewarded ? "Reward earned!" : ""));
    }
    if (closeText) closeText->SetText(running ? "Skip" : "Close");
  }
  // A card that is up hides both strips; otherwise any edge other than kTop selects the bottom
  // one.
  bool banner = network && network->bannerVisible() && !up;
  bool top = network && network->bannerEdge() == AdvertBannerEdge::kTop;
  if (topBanner && topBanner->activeSelf() != (banner && top)) topBanner->SetActive(banner && top);
  if (bottomBanner && bottomBanner->activeSelf() != (banner && !top)) {
    bottomBanner->SetActive(banner && !top);
  }
}

}  // namespace tipper
