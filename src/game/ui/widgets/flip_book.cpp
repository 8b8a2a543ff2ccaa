/*
 * Shows frames one at a time, either as sprites on one image or as child objects scaled to one or
 * zero. Both players add up or count down FrameTime in OnFrame and step when their interval is
 * over, at most one step per game frame. In UiAnimation the start methods set doPlay and call
 * Play, which handles the end of a pass, shows the sprite and runs that frame's callbacks.
 * StopPlay ends a run and calls the finish action, while Puase only halts the clock.
 */
#include "game/ui/widgets/flip_book.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "game/foundation/flow/loading.h"
#include "game/foundation/time/time_manager.h"

namespace tipper {

float FlipBook::FrameTime(bool realTime, bool realWhileFrozen) {
  // Only a scale of exactly zero counts as frozen; in slow motion the step still follows game
  // time.
  if (realTime || (realWhileFrozen && TimeManager::scale() == 0)) return Time::unscaledDeltaTime();
  return Time::deltaTime();
}

// ---- sprites on one image ----

void UiAnimation::Describe(Type<UiAnimation>& type) {
  void (UiAnimation::*playOnce)(bool) = &UiAnimation::PlayOnce;
  type.Field("movieName", &UiAnimation::movieName)
      .Field("lSprites", &UiAnimation::lSprites)
      .Field("fSep", &UiAnimation::fSep)
      .Field("aotoPlay", &UiAnimation::aotoPlay)
      .Field("loop", &UiAnimation::loop)
      .Field("hideWhenStop", &UiAnimation::hideWhenStop)
      .Field("shower", &UiAnimation::shower)
      .Field("curFrame", &UiAnimation::curFrame, Hidden)
      .Field("doPlay", &UiAnimation::doPlay, Hidden)
      .Operation("StartPlay", &UiAnimation::StartPlay)
      .Operation("Play", &UiAnimation::Play)
      .Operation("PlayOnce", playOnce)
      .Operation("StopPlay", &UiAnimation::StopPlay)
      .Operation("Puase", &UiAnimation::Puase)
      .Operation("InvokeRealTime", &UiAnimation::InvokeRealTime)
      .Operation("SortSprite", &UiAnimation::SortSprite);
}

void UiAnimation::OnCreate() {
  if (!shower) shower = GetComponent<UiImage>();
  // loop is the setting and _loop the passes still left. Play counts _loop down and refills it
  // from loop when a run ends.
  _loop = loop;
  if (movieName.empty()) movieName = "movieName";
}

void UiAnimation::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (aotoPlay) StartPlay();
}

float UiAnimation::showerWidth() const {
  return shower ? shower->rectTransform()->rect().width : 0;
}
float UiAnimation::showerHeight() const {
  return shower ? shower->rectTransform()->rect().height : 0;
}

void UiAnimation::StartPlay() {
  doPlay = true;
  if (shower) shower->SetEnabled(true);
  // Goes on from curFrame, so starting after Puase resumes at the frame where it stopped.
  Play(curFrame);
}

// Shows a frame only while doPlay is set, so callers set it first. With three sprites and _loop at
// 1, frames 0, 1, 2 play, index 3 uses up the extra pass and wraps to 0, and the next 3 finds
// _loop at 0 and stops.
void UiAnimation::Play(int iFrame) {
  // An empty book stops here without calling the finish action.
  if (FrameCount() == 0) {
    doPlay = false;
    return;
  }
  if (iFrame >= FrameCount()) {
    if (_loop <= 0) {
      _loop = loop;
      StopPlay();
    } else {
      --_loop;
      iFrame = 0;
    }
  }
  if (!doPlay) return;
  iFrame = std::max(0, iFrame);
  if (shower) {
    shower->SetSprite(lSprites[static_cast<size_t>(iFrame)]);
    shower->SetNativeSize();
  }
  curFrame = iFrame;
  auto found = dMovieEvents.find(iFrame);
  if (found == dMovieEvents.end()) return;
  // A callback may register or remove others: walk a copy, skipping removed ones.
  const std::vector<std::pair<int, MovieEvent>> calls = found->second;
  for (const auto& [id, call] : calls) {
    auto now = dMovieEvents.find(iFrame);
    if (now == dMovieEvents.end()) break;
    const bool stillThere = std::any_of(now->second.begin(), now->second.end(),
                                        [id = id](const auto& entry) { return entry.first == id; });
    if (stillThere && call) call();
  }
}

void UiAnimation::OnFrame() {
  if (!doPlay) return;
  fDelta += FrameTime(false, true);
  if (fDelta > fSep) {
    ++curFrame;
    // The excess is dropped, so a slow frame delays the animation but skips no sprite. With fSep
    // 0.05 and game frames of 0.04 seconds, a step comes every second frame, after 0.08.
    fDelta = 0;
    Play(curFrame);
  }
}

void UiAnimation::StopPlay() {
  doPlay = false;
  if (hideWhenStop && shower) shower->SetEnabled(false);
  // The action stays set after it has run, so each later stop calls it again until it is replaced.
  if (finishAction) {
    // The action may set another finish action while it runs.
    std::function<void()> action = finishAction;
    action();
  }
}

void UiAnimation::Puase() { doPlay = false; }

void UiAnimation::PlayOnce(std::function<void()> backAction, bool finishShow) {
  finishAction = std::move(backAction);
  hideWhenStop = !finishShow;
  doPlay = true;
  curFrame = 0;
  if (shower) shower->SetEnabled(true);
  Play(0);
}

void UiAnimation::PlayOnce(bool autoDestory) {
  loop = 1;
  doPlay = true;
  if (shower) shower->SetEnabled(true);
  curFrame = 0;
  Play(0);
  if (autoDestory) {
    // Owned by this component, so it goes with the object and never acts on it after.
    Tweens::DelayedCall(*this, fSep * static_cast<float>(FrameCount()), [this] {
      Destroy(object());
    }).SetUnscaled();
  }
}

int UiAnimation::RegistMovieEvent(int frame, MovieEvent delEvent) {
  // Ids start at 1 and count across all frames, so an id is not shared by two callbacks.
  const int id = ++nextEventId_;
  dMovieEvents[frame].emplace_back(id, std::move(delEvent));
  return id;
}

void UiAnimation::UnregistMovieEvent(int frame, int eventId) {
  auto found = dMovieEvents.find(frame);
  if (found == dMovieEvents.end()) return;
  // Looks only under the given frame; an id registered for another frame is left in place.
  std::erase_if(found->second, [eventId](const auto& entry) { return entry.first == eventId; });
}

void UiAnimation::InvokeRealTime(const std::string& functionName, float delay) {
  StartRoutine(RealTimeCall(functionName, delay));
}

// The name is taken by value because the routine lives on after InvokeRealTime has returned and
// its caller's string may be gone.
Routine UiAnimation::RealTimeCall(std::string functionName, float delay) {
  float elapsed = 0;
  while (elapsed < delay) {
    elapsed += Time::unscaledDeltaTime();
    co_await NextFrame();
  }
  object().SendMessage(functionName);
}

void UiAnimation::SortSprite() {
  std::stable_sort(
      lSprites.begin(), lSprites.end(), [](const std::string& a, const std::string& b) {
        // File names without folder and extension are compared as text, so "run10" comes before
        // "run2"; numbers need leading zeros to sort in playing order.
        return std::filesystem::path(a).stem().string() < std::filesystem::path(b).stem().string();
      });
}

// ---- child objects in turn ----

void FrameImageAnimation::Describe(Type<FrameImageAnimation>& type) {
  type.Field("ignoreTimeScale", &FrameImageAnimation::ignoreTimeScale)
      .Field("frameInterval", &FrameImageAnimation::frameInterval)
      .Field("framesParent", &FrameImageAnimation::framesParent)
      .Field("frames", &FrameImageAnimation::frames)
      .Operation("NextFrameState", &FrameImageAnimation::NextFrameState)
      .Operation("SetFrameIndex", &FrameImageAnimation::SetFrameIndex)
      .Operation("GetFrames", &FrameImageAnimation::GetFrames);
}

void FrameImageAnimation::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (frames.empty()) {
    // With no frames there is nothing to step, so the component switches itself off to stop its
    // frame updates.
    SetEnabled(false);
    return;
  }
  // NextFrameState adds one before it shows a frame, so -1 makes it begin at frame 0.
  currentStateIndex = -1;
  NextFrameState();
}

void FrameImageAnimation::NextFrameState() {
  const int count = FrameCount();
  if (count == 0) return;
  SetFrameIndex((currentStateIndex + 1) % count);
  nextLeftTime = frameInterval;
}

void FrameImageAnimation::OnFrame() {
  nextLeftTime -= FrameTime(ignoreTimeScale, false);
  if (nextLeftTime <= 0) NextFrameState();
}

// Hidden frames keep their objects active and are only scaled to zero. An index outside the list
// hides them all.
void FrameImageAnimation::SetFrameIndex(int targetIndex) {
  currentStateIndex = targetIndex;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (!frames[i]) continue;
    const bool shown = static_cast<int>(i) == targetIndex;
    const Vec3 scale(shown ? 1.0f : 0.0f);
    if (frames[i]->localScale() != scale) frames[i]->SetLocalScale(scale);
  }
}

void FrameImageAnimation::GetFrames() {
  // The old list is dropped even if framesParent is not set, which leaves it empty.
  frames.clear();
  if (!framesParent) return;
  // Children are kept in sibling order already.
  for (SceneObject* child : framesParent->object().children())
    frames.emplace_back(&child->transform());
}

void LoadingAnimate::Describe(Type<LoadingAnimate>& type) {
  type.Field("loading", &LoadingAnimate::loading).Field("car", &LoadingAnimate::car);
}

}  // namespace tipper
