#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tipper {

class Text;

/// Shows the player's coins, with thousands separated, as they change.
class CoinsLabel : public Component {
 public:
  static void Describe(Type<CoinsLabel>& type);
  Ref<Text> label;

 private:
  void OnEnable() override;
  void OnFrame() override;
  int shown_ = -1;
};

}  // namespace tipper
