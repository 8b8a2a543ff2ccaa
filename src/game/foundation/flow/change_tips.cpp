/*
 * Cycles through a list of tip pictures: OnCreate picks a random start, and Change shows the next
 * picture, fades it in and schedules its own next call.
 */
#include "game/foundation/flow/change_tips.h"

#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"

namespace tipper {

void ChangeTips::Describe(Type<ChangeTips>& type) {
  type.Field("tipsImage", &ChangeTips::tipsImage)
      .Field("tipsSprite", &ChangeTips::tipsSprite)
      .Field("changetime", &ChangeTips::changetime)
      .Operation("Change", &ChangeTips::Change);
}

void ChangeTips::OnCreate() {
  if (tipsSprite.empty()) return;
  nowIndex = Runtime::Get().random().Range(0, static_cast<int>(tipsSprite.size()));
  Change();
}

void ChangeTips::Change() {
  if (tipsSprite.empty() || !tipsImage) return;
  // Steps before showing and wraps around: with 3 pictures, index 2 is followed by 0.
  nowIndex = (nowIndex + 1) % static_cast<int>(tipsSprite.size());
  tipsImage->SetSprite(tipsSprite[nowIndex]);
  // A zero or negative time would change every frame.
  if (changetime > 0) Invoke("Change", changetime);
  tipsImage->SetAlpha(0);
  // The lambdas hold their own reference and test it, as the image may go before the tween ends.
  Ref<UiImage> image = tipsImage;
  Tweens::To<float>(
      *this, [image] { return image ? image->color().a : 1.0f; },
      [image](float a) {
        if (image) image->SetAlpha(a);
      },
      1.0f, kFadeIn);
}

}  // namespace tipper
