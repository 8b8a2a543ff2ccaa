/*
 * Keeps one number in three places: the preferences, a static copy read by the drawing code, and
 * the badge of whichever button registered itself last. Changes made through FreshElementCount
 * reach all three in that order, so they also work while no button exists; a button that starts
 * later picks the number up from the preferences. Pressing the button hands over to the screenshot
 * manager, which opens the gallery.
 */
#include "game/screenshots/mobile_screenshot_brower_button.h"

#include <algorithm>

#include "engine/canvas/selectable.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "game/screenshots/mobile_screenshot_manager.h"
#include "platform/preferences.h"

namespace tipper::MobileScreenshot {

AppStatic<Ref<MobileScreenshotBrowerButton>> MobileScreenshotBrowerButton::instance_;
AppStatic<int> MobileScreenshotBrowerButton::elementCount_;

void MobileScreenshotBrowerButton::Describe(Type<MobileScreenshotBrowerButton>& type) {
  type.Field("dotFlag", &MobileScreenshotBrowerButton::dotFlag)
      .Field("targetElementCountText", &MobileScreenshotBrowerButton::targetElementCountText)
      .Field("rootTransform", &MobileScreenshotBrowerButton::rootTransform)
      .Operation("ShowScreenshotBrowser", &MobileScreenshotBrowerButton::ShowScreenshotBrowser)
      .Operation("ShowScreenshotBrowserWithIndex",
                 &MobileScreenshotBrowerButton::ShowScreenshotBrowserWithIndex);
}

MobileScreenshotBrowerButton* MobileScreenshotBrowerButton::Instance() { return instance_->get(); }

int MobileScreenshotBrowerButton::GetElementCount() {
  return std::max(0, Prefs().GetInt(kCountKey, 0));
}

void MobileScreenshotBrowerButton::SetElementCount(int count) {
  Prefs().SetInt(kCountKey, std::max(0, count));
}

void MobileScreenshotBrowerButton::AddElementCount(int count) {
  // Adds to the stored number rather than the static copy, which holds nothing useful until a
  // button has started: 3 stored plus 1 gives 4.
  FreshElementCount(GetElementCount() + count);
}

void MobileScreenshotBrowerButton::ClearElementCount() { FreshElementCount(0); }

void MobileScreenshotBrowerButton::FreshElementCount(int count) {
  *elementCount_ = std::max(0, count);
  SetElementCount(*elementCount_);
  if (MobileScreenshotBrowerButton* button = Instance()) button->RefreshBadge(false);
}

void MobileScreenshotBrowerButton::OnStart() {
  *instance_ = this;
  if (!rootTransform) rootTransform = GetComponent<RectTransform>();
  if (Button* button = GetComponent<Button>()) {
    button->onClick.AddListener(*this, [this] { ShowScreenshotBrowser(); });
  }
  *elementCount_ = GetElementCount();
  RefreshBadge(true);
}

void MobileScreenshotBrowerButton::OnDestroy() {
  // A button that started later has taken over the registration, and destroying the older one must
  // not remove it.
  if (instance_->get() == this) *instance_ = nullptr;
}

void MobileScreenshotBrowerButton::RefreshBadge(bool withoutTween) {
  int count = *elementCount_;
  if (targetElementCountText) targetElementCountText->SetText(std::to_string(count));
  if (!dotFlag) return;
  Transform& dot = *dotFlag;
  // Ends a move still under way, so that two tweens do not pull the same scale in different
  // directions.
  Tweens::KillTarget(&dot);
  if (count == 0) {
    if (withoutTween) {
      dot.SetLocalScale(Vec3(0));
    } else {
      Tweens::Scale(*this, dot, Vec3(0), kDotHideSeconds).SetUnscaled();
    }
  } else if (withoutTween) {
    dot.SetLocalScale(Vec3(1));
  } else if (dot.localScale() != Vec3(1)) {
    Tweens::Scale(*this, dot, Vec3(1), kDotPopSeconds).SetUnscaled().SetEase(Ease::kOutBack);
  } else {
    // The dot is already at full size, so it pulses instead: two yoyo loops take it from 1 to 1.2
    // and back to 1.
    Tweens::Scale(*this, dot, Vec3(kDotPulseScale), kDotPulseSeconds)
        .SetUnscaled()
        .SetLoops(2, LoopKind::kYoyo);
  }
}

void MobileScreenshotBrowerButton::ShowScreenshotBrowser() {
  MobileScreenshotManager::Instance().Show(0);
}

void MobileScreenshotBrowerButton::ShowScreenshotBrowserWithIndex() {
  // Read first, because Show resets the count to 0 before it does anything else.
  int unseen = *elementCount_;
  MobileScreenshotManager::Instance().Show(unseen);
}

}  // namespace tipper::MobileScreenshot
