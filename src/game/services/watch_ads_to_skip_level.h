#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tipper {

class RewardWatchAdButton;

/// Turns a rewarded-advert button into a level skip: the button asks for the
/// video, and its reward moves the player on to the next level, or back to the
/// cover after the last one.
class WatchADsToSkipLevel : public Component {
 public:
  static void Describe(Type<WatchADsToSkipLevel>& type);

  static constexpr const char* kAfterLastLevel = "Cover";

  void OnClickWatchVideo(RewardWatchAdButton& target);
  void SuccessSkipLevel();

  Ref<RewardWatchAdButton> watchADToSkipLevel;

 private:
  void OnStart() override;
};

}  // namespace tipper
