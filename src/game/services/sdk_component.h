#pragma once

#include "engine/core/component.h"

namespace tipper {

/// Base of every component that works with the services facade on its own
/// behalf. A rewarded-advert requester overrides OnRewardAdCompleted to grant
/// its reward; the facade calls it once per rewarded video, on the latest
/// requester only, while that requester still exists.
class SDKComponent : public Component {
 public:
  static void Describe(Type<SDKComponent>& type);

  virtual void OnRewardAdCompleted() {}
};

}  // namespace tipper
