#pragma once

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/component.h"

namespace tipper {

/// Draws what the device's advert network has up: the full-screen card of an
/// interstitial or a rewarded advert (tip, countdown, close or skip button)
/// and the banner strip at its edge.
class AdvertCard : public Component {
 public:
  static void Describe(Type<AdvertCard>& type);

  static constexpr const char* kTemplate = "Services/AdvertCard";

  void Close();

  Ref<SceneObject> card;
  Ref<Text> kindText;
  Ref<Text> tipText;
  Ref<Text> countdownText;
  Ref<Button> closeButton;
  Ref<Text> closeText;
  Ref<SceneObject> topBanner;
  Ref<SceneObject> bottomBanner;

 private:
  void OnStart() override;
  void OnLateFrame() override;
};

}  // namespace tipper
