#pragma once

#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/core/component.h"

namespace tipper {

/// A tip picture of a waiting screen that changes every `changetime`
/// seconds, fading in, starting one after a random pick.
class ChangeTips : public Component {
 public:
  static void Describe(Type<ChangeTips>& type);
  static constexpr float kFadeIn = 0.5f;  ///< seconds

  void Change();

  Ref<UiImage> tipsImage;
  std::vector<std::string> tipsSprite;
  float changetime = 2;  ///< seconds of game time
  int nowIndex = 0;

 private:
  void OnCreate() override;
};

}  // namespace tipper
