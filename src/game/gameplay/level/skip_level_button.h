#pragma once

#include "game/services/sdk_component.h"

namespace tipper {

/// Skips the level for a rewarded advert: the next level opens and starts.
/// Shown only while an advert is ready; expected inside the object that
/// `NextLevelIsUnlock` shows while a locked next level exists.
class SkipLevelButton : public SDKComponent {
 public:
  static void Describe(Type<SkipLevelButton>& type);

  void OnClick();
  void OnRewardAdCompleted() override;

 private:
  void OnFrame() override;
  void StartNextLevel();
  bool skipped_ = false;
};

}  // namespace tipper
