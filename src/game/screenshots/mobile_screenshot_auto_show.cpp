/*
 * Shows a fresh screenshot as a preview and then sends it off, either by a flight towards the
 * browse button or by a slide to a hide position. ShowWithCheck fills and opens the preview; the
 * countdown in OnFrame or a call to save or discard ends it. Both animations finish in
 * EndAnimation, which closes the preview through Hide(true) and restores the recorded pose for the
 * next show. Timing uses unscaled time throughout, because the preview can hold the game's time
 * scale at 0.
 */
#include "game/screenshots/mobile_screenshot_auto_show.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "game/foundation/time/time_manager.h"
#include "game/screenshots/mobile_screenshot_brower_button.h"
#include "game/screenshots/mobile_screenshot_element.h"
#include "game/screenshots/mobile_screenshot_manager.h"
#include "platform/files.h"

namespace tipper::MobileScreenshot {

namespace {

/// Smallest flight scale, so the picture never vanishes before it lands.
constexpr float kMinFlightScale = 0.01f;
/// The second phase shrinks the picture to this part of its first-phase scale.
constexpr float kFlightShrink = 0.125f;

}  // namespace

void MobileScreenshotAutoShow::Describe(Type<MobileScreenshotAutoShow>& type) {
  type.Field("enableAutoShow", &MobileScreenshotAutoShow::enableAutoShow)
      .Field("autoHideShowDuration", &MobileScreenshotAutoShow::autoHideShowDuration)
      .Field("intervalLeft", &MobileScreenshotAutoShow::intervalLeft)
      .Field("showElement", &MobileScreenshotAutoShow::showElement, Required)
      .Field("hideTweenDuration", &MobileScreenshotAutoShow::hideTweenDuration)
      .Field("canvasGroup", &MobileScreenshotAutoShow::canvasGroup)
      .Field("delayShow", &MobileScreenshotAutoShow::delayShow)
      .Field("autoHide", &MobileScreenshotAutoShow::autoHide)
      .Field("setTimeScale", &MobileScreenshotAutoShow::setTimeScale)
      .Field("browerButton", &MobileScreenshotAutoShow::browerButton)
      .Field("maxAnimationLocalScale", &MobileScreenshotAutoShow::maxAnimationLocalScale)
      .Field("animationRoot", &MobileScreenshotAutoShow::animationRoot, Required)
      .Field("animationHidePosition", &MobileScreenshotAutoShow::animationHidePosition)
      .Field("animationSavePosition", &MobileScreenshotAutoShow::animationSavePosition)
      .Field("animationSaveInitPosition", &MobileScreenshotAutoShow::animationSaveInitPosition,
             Required)
      .Field("buttons", &MobileScreenshotAutoShow::buttons)
      .Field("bgMask", &MobileScreenshotAutoShow::bgMask)
      .Field("saveAnimationDurationVector", &MobileScreenshotAutoShow::saveAnimationDurationVector)
      .Field("saveAnimationRotationValueVector",
             &MobileScreenshotAutoShow::saveAnimationRotationValueVector)
      .Field("saveMoveTweenType", &MobileScreenshotAutoShow::saveMoveTweenType)
      .Operation("SaveCurrentScreenshot", &MobileScreenshotAutoShow::SaveCurrentScreenshot)
      .Operation("DiscardCurrentScreenshot", &MobileScreenshotAutoShow::DiscardCurrentScreenshot);
}

// Records the resting pose and mask colour once, before an animation can change them. OnStart and
// ShowWithCheck both call it, so whichever comes first does the work; recording again later could
// capture a pose in mid-flight.
void MobileScreenshotAutoShow::RecordStart() {
  if (recorded_) return;
  recorded_ = true;
  if (animationRoot) {
    initLocalPosition = animationRoot->localPosition();
    initLocalScale = animationRoot->localScale();
    // A preview that hides itself rests at its parent's origin, so EndAnimation returns it there
    // and not to its authored place.
    if (autoHide) {
      animationRoot->SetLocalPosition(Vec3(0));
      initLocalPosition = Vec3(0);
    }
  }
  if (bgMask) initBgMaskColor = bgMask->color();
}

void MobileScreenshotAutoShow::OnStart() { RecordStart(); }

// Returns false without opening anything when auto show is off, the record is empty, or the
// picture or root is missing. True means the preview is open or, with a delay, due to open.
bool MobileScreenshotAutoShow::ShowWithCheck(const ScreenshotRecord& data) {
  if (!browerButton) browerButton = MobileScreenshotBrowerButton::Instance();
  if (!enableAutoShow || ScreenshotData::IsNullOrEmpty(data.get())) return false;
  if (!showElement || !animationRoot) {
    Log::Error("{}: the preview lacks its picture or its root; nothing is shown", Path());
    return false;
  }
  // Only the activation waits. The picture is loaded and the countdown set within this call.
  if (delayShow > 0) {
    Tweens::DelayedCall(*this, delayShow, [this] { object().SetActive(true); }).SetUnscaled();
  } else {
    object().SetActive(true);
  }
  RecordStart();
  if (canvasGroup) canvasGroup->SetAlpha(1);
  showElement->Load(data);
  intervalLeft = autoHideShowDuration;
  if (autoHide) {
    // An autoHideShowDuration of 3 gives 6 seconds on screen. The buttons are hidden, as this mode
    // needs no choice from the player.
    intervalLeft = autoHideShowDuration * 2;
    for (Ref<SceneObject>& button : buttons) {
      if (button) button->SetActive(false);
    }
  }
  return true;
}

void MobileScreenshotAutoShow::OnFrame() {
  // Set anew every frame, so the pause holds even if something else changes the scale while the
  // preview is open.
  if (setTimeScale) TimeManager::SetScale(0);
  // Without autoHide the preview stays until it is saved or discarded.
  if (!autoHide) return;
  float dt = Runtime::Get().clock().unscaledDeltaTime();
  if (intervalLeft > 0) {
    intervalLeft -= dt;
    // In this mode Hide(false) starts the save flight; the fade below runs alongside it from the
    // next frame.
    if (intervalLeft <= 0) Hide(false);
    return;
  }
  if (!canvasGroup) {
    Hide(true);
    return;
  }
  if (canvasGroup->alpha() > 0) {
    // Capping the step keeps one long frame from ending the fade at once. The duration is never
    // below the cap, so a frame takes off at most the full alpha: a step of 0.02 over 0.5 seconds
    // removes 0.04.
    float step = std::clamp(dt, 0.0f, kFadeStepCap);
    float duration = std::max(hideTweenDuration, kFadeStepCap);
    canvasGroup->SetAlpha(std::max(0.0f, canvasGroup->alpha() - step / duration));
  }
  if (canvasGroup->alpha() <= 0) Hide(true);
}

void MobileScreenshotAutoShow::Hide(bool withoutTween) {
  if (withoutTween) {
    if (canvasGroup) canvasGroup->SetAlpha(0);
    // Deactivated before the time scale returns to 1, since OnFrame would set it to 0 again on an
    // active preview.
    object().SetActive(false);
    if (setTimeScale) TimeManager::SetScale(1);
    if (MobileScreenshotManager* manager = MobileScreenshotManager::Find()) {
      // Releases the screenshot process, so each way of closing the preview has to pass through
      // here.
      manager->UnlockScreenshotProcess();
    }
    return;
  }
  if (autoHide) {
    BeginSaveAnimation();
  } else {
    intervalLeft = -1;
  }
}

// Writes no file: the record's file simply stays where it is, while DiscardCurrentScreenshot
// deletes it.
void MobileScreenshotAutoShow::SaveCurrentScreenshot() { BeginSaveAnimation(); }

void MobileScreenshotAutoShow::DiscardCurrentScreenshot() {
  if (showElement && showElement->data && !showElement->data->path.empty()) {
    // A failed delete is logged and the preview still closes.
    if (!DeleteFile(showElement->data->path)) {
      Log::Error("screenshot: cannot delete {}", showElement->data->path);
    }
  }
  // False keeps the discarded picture out of the browse button's count.
  BeginHideAnimation(false);
}

// Scales the picture to about twice the button, comparing diagonals: a button of 100 and a root of
// 1000 give 0.2. The inner max keeps the clamp's bounds in order when maxAnimationLocalScale is
// below the minimum. With no active button, or a root of size 0, maxAnimationLocalScale is used as
// it is.
float MobileScreenshotAutoShow::SaveEndScale() const {
  if (browerButton && browerButton->object().activeInHierarchy() && browerButton->rootTransform &&
      animationRoot) {
    float button = glm::length(browerButton->rootTransform->rect().size());
    float root = glm::length(animationRoot->rect().size());
    if (root > 0) {
      return std::clamp(2 * button / root, kMinFlightScale,
                        std::max(kMinFlightScale, maxAnimationLocalScale));
    }
  }
  return maxAnimationLocalScale;
}

// Flies in two phases with a pause of kSavePause between them: first to the start point, then to
// the target while shrinking. Without a root or start point the picture still counts as saved,
// only without the flight.
void MobileScreenshotAutoShow::BeginSaveAnimation() {
  if (!animationRoot || !animationSaveInitPosition) {
    Log::Error("{}: the flight lacks its root or start point; the picture is kept at once", Path());
    EndAnimation(true);
    return;
  }
  Transform& root = *animationRoot;
  // Stops a tween still running on the root, which would otherwise pull against the flight.
  Tweens::KillTarget(&root);
  bool toButton =
      browerButton && browerButton->object().activeInHierarchy() && browerButton->rootTransform;
  // An active browse button comes first, then the set save position, then the world origin.
  Vec3 target = toButton                ? browerButton->rootTransform->position()
                : animationSavePosition ? animationSavePosition->position()
                                        : Vec3(0);
  float e = SaveEndScale();
  // x is the length of the first phase, z that of the second, and y the part of the second spent
  // on its first turn. With (0.3, 0.2, 0.5) the second phase turns by r.y for 0.2 seconds and by
  // r.z for the remaining 0.3, ending together with the move.
  const Vec3 d = saveAnimationDurationVector;
  const Vec3 r = saveAnimationRotationValueVector;
  Sequence flight = Tweens::NewSequence(*this);
  flight.Insert(0, Tweens::Scale(*this, root, Vec3(e), d.x));
  flight.Insert(0, Tweens::RotateLocal(*this, root, Vec3(0, 0, r.x), d.x, RotateMode::kAddLocal));
  flight.Insert(0, Tweens::Move(*this, root, animationSaveInitPosition->position(), d.x));
  float second = d.x + kSavePause;
  flight.Insert(second, Tweens::Move(*this, root, target, d.z).SetEase(saveMoveTweenType));
  flight.Insert(
      second, Tweens::Scale(*this, root, Vec3(e * kFlightShrink), d.z).SetEase(saveMoveTweenType));
  flight.Insert(second,
                Tweens::RotateLocal(*this, root, Vec3(0, 0, r.y), d.y, RotateMode::kAddLocal)
                    .SetEase(saveMoveTweenType));
  // The max guards against a negative length when d.y is longer than d.z.
  flight.Insert(second + d.y, Tweens::RotateLocal(*this, root, Vec3(0, 0, r.z),
                                                  std::max(0.0f, d.z - d.y), RotateMode::kAddLocal)
                                  .SetEase(saveMoveTweenType));
  // Bound to the root, so that KillTarget on the root finds the whole sequence. A scaled sequence
  // would never finish while OnFrame holds time at 0.
  flight.SetUnscaled().SetTarget(&root).OnComplete([this] { EndAnimation(true); });
  HideBgAndButtons();
}

// The slide takes half of autoHideShowDuration; without a hide position the preview ends at once.
// saveFlag is passed on to EndAnimation, where it decides whether the picture is counted.
void MobileScreenshotAutoShow::BeginHideAnimation(bool saveFlag) {
  if (!animationRoot || !animationHidePosition) {
    EndAnimation(saveFlag);
    return;
  }
  Tweens::KillTarget(&*animationRoot);
  Tweens::Move(*this, *animationRoot, animationHidePosition->position(),
               autoHideShowDuration * 0.5f)
      .SetUnscaled()
      .OnComplete([this, saveFlag] { EndAnimation(saveFlag); });
  HideBgAndButtons();
}

// The mask fades in a quarter of autoHideShowDuration, half the time of the slide in
// BeginHideAnimation. Hiding the buttons keeps them from being pressed again during the animation;
// EndAnimation brings them and the mask's colour back.
void MobileScreenshotAutoShow::HideBgAndButtons() {
  if (bgMask) {
    UiImage& mask = *bgMask;
    Tweens::To<float>(
        *this, [&mask] { return mask.alpha(); }, [&mask](float a) { mask.SetAlpha(a); }, 0.0f,
        autoHideShowDuration * 0.25f)
        .SetUnscaled()
        .SetTarget(mask);
  }
  for (Ref<SceneObject>& button : buttons) {
    if (button) button->SetActive(false);
  }
}

void MobileScreenshotAutoShow::EndAnimation(bool addElementFlag) {
  Log::Info("EndShowAnimation");
  if (addElementFlag) MobileScreenshotBrowerButton::AddElementCount(1);
  Hide(true);
  for (Ref<SceneObject>& button : buttons) {
    if (button) button->SetActive(true);
  }
  if (bgMask) bgMask->SetColor(initBgMaskColor);
  if (animationRoot) {
    // Tweens are stopped before the pose is put back, or a running one could overwrite it.
    // Rotation is not recorded, so it returns to identity.
    Tweens::KillTarget(&*animationRoot);
    animationRoot->SetLocalPosition(initLocalPosition);
    animationRoot->SetLocalScale(initLocalScale);
    animationRoot->SetLocalRotation(Quat(1, 0, 0, 0));
  }
}

void MobileScreenshotAutoShow::OnReset() { object().SetName(GetShortTypeName(type().name())); }

}  // namespace tipper::MobileScreenshot
