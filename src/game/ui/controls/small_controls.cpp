#include "game/ui/controls/small_controls.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "game/ui/tweens/ui_tween.h"

namespace tipper {

// ---- ONOFF ----

void ONOFF::Describe(Type<ONOFF>& type) {
  type.Field("on", &ONOFF::on).Field("off", &ONOFF::off).Field("toggle", &ONOFF::toggle);
}

void ONOFF::OnStart() {
  if (!toggle) toggle = GetComponent<Toggle>();
}

void ONOFF::OnFrame() {
  if (toggle) SetState(toggle->isOn());
}

void ONOFF::SetState(bool stateValue) {
  auto show = [](const Ref<UiImage>& image, bool shown) {
    if (!image) return;
    if (image->enabled() != shown) image->SetEnabled(shown);
    const Vec3 scale(shown ? 1.0f : 0.0f);
    if (image->transform().localScale() != scale) image->transform().SetLocalScale(scale);
  };
  show(on, stateValue);
  show(off, !stateValue);
}

// ---- FreeModHit ----

AppStatic<FreeModHit::Queue> FreeModHit::queue;

void FreeModHit::Describe(Type<FreeModHit>& type) {
  type.Field("nowtime", &FreeModHit::nowtime)
      .Field("info", &FreeModHit::info)
      .Field("showanim", &FreeModHit::showanim)
      .Operation("HideHit", &FreeModHit::HideHit)
      .Operation("RecoverHit", &FreeModHit::RecoverHit);
}

void FreeModHit::ShowHit(const std::string& info, float duration) {
  Queue& q = queue.get();
  if (std::find(q.infos.begin(), q.infos.end(), info) != q.infos.end()) return;
  q.infos.push_back(info);
  q.times.push_back(duration);
}

void FreeModHit::OnStart() {
  isShowing = false;
  if (!showanim) showanim = GetComponent<UITween>();
  showtext = object().GetComponentInChildren<Text>(true);
}

void FreeModHit::OnPhysicsStep() {
  if (Runtime::Get().clock().frameCount() % kFramesBetweenChecks != 0) return;
  Queue& q = queue.get();
  if (isShowing || q.infos.empty()) return;
  isShowing = true;
  info = q.infos.front();
  nowtime = q.times.front();
  if (showtext) showtext->SetText(info);
  if (showanim) showanim->Show();
  Invoke("HideHit", nowtime);
}

void FreeModHit::HideHit() {
  if (showanim) showanim->Hide();
  Invoke("RecoverHit", kRecoverSeconds);
}

void FreeModHit::RecoverHit() {
  Queue& q = queue.get();
  if (!q.infos.empty()) {
    q.infos.erase(q.infos.begin());
    q.times.erase(q.times.begin());
  }
  isShowing = false;
}

// ---- GroupSoundPlayer ----

void GroupSoundPlayer::Describe(Type<GroupSoundPlayer>& type) {
  type.Field("audioGroupName", &GroupSoundPlayer::audioGroupName)
      .Operation("PlaySound", &GroupSoundPlayer::PlaySound);
}

void GroupSoundPlayer::PlaySound() {
  if (!audioGroupName.empty() && Audio::Exists()) Audio::Get().PlaySound(audioGroupName);
}

}  // namespace tipper
