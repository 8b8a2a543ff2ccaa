#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"

namespace tipper {

class Loading;

/// What the two flip-books share: a frame clock that picks its time step each
/// frame, and frames shown one at a time by index.
class FlipBook : public Component {
 public:
  /// Frames in the book.
  virtual int FrameCount() const = 0;
  /// Seconds this frame on the chosen clock: real time when asked, else game
  /// time, switching to real time while the game is frozen when that is asked.
  static float FrameTime(bool realTime, bool realWhileFrozen);
};

/// Plays a list of sprites on one image at a fixed interval, for a set number
/// of passes, with a finish action and per-frame callbacks. It follows the
/// game's time scale but runs on real time while the game is frozen.
class UiAnimation : public FlipBook {
 public:
  static void Describe(Type<UiAnimation>& type);
  using MovieEvent = std::function<void()>;

  int FrameCount() const override { return static_cast<int>(lSprites.size()); }
  float showerWidth() const;
  float showerHeight() const;

  void StartPlay();
  void Play(int iFrame);
  /// From frame 0 with `backAction` as finish action; with `finishShow` false
  /// the image hides when playing stops.
  void PlayOnce(std::function<void()> backAction, bool finishShow = true);
  /// From frame 0, two passes; with `autoDestory` the object goes after one
  /// pass's time of real time.
  void PlayOnce(bool autoDestory);
  void StopPlay();
  void Puase();
  /// Returns an id for UnregistMovieEvent.
  int RegistMovieEvent(int frame, MovieEvent delEvent);
  void UnregistMovieEvent(int frame, int eventId);
  /// Calls an operation of the object by name after `delay` seconds of real time.
  void InvokeRealTime(const std::string& functionName, float delay);
  void SortSprite();

  std::string movieName;
  std::vector<std::string> lSprites;
  /// Seconds a frame.
  float fSep = 0.05f;
  bool aotoPlay = true;
  /// Extra passes after the first.
  int loop = 1;
  int _loop = 0;
  bool doPlay = false;
  std::function<void()> finishAction;
  bool hideWhenStop = true;
  Ref<UiImage> shower;
  int curFrame = 0;
  float fDelta = 0;

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  Routine RealTimeCall(std::string functionName, float delay);

  std::map<int, std::vector<std::pair<int, MovieEvent>>> dMovieEvents;
  int nextEventId_ = 0;
  bool enabledOnce_ = false;
};

/// Cycles through child objects, showing one at a time by scaling it to one
/// and the others to zero.
class FrameImageAnimation : public FlipBook {
 public:
  static void Describe(Type<FrameImageAnimation>& type);

  int FrameCount() const override { return static_cast<int>(frames.size()); }
  void NextFrameState();
  void SetFrameIndex(int targetIndex);
  /// Authoring: the frames are framesParent's children in sibling order.
  void GetFrames();

  bool ignoreTimeScale = false;
  /// Seconds a frame.
  float frameInterval = 0.2f;
  float nextLeftTime = 0;
  int currentStateIndex = 0;
  Ref<Transform> framesParent;
  std::vector<Ref<Transform>> frames;

  void OnEnable() override;
  void OnFrame() override;

 private:
  bool enabledOnce_ = false;
};

/// Holds the loading screen and its moving car for the screen's
/// own animation; no behaviour of its own.
class LoadingAnimate : public Component {
 public:
  static void Describe(Type<LoadingAnimate>& type);
  Ref<Loading> loading;
  Ref<RectTransform> car;
};

}  // namespace tipper
