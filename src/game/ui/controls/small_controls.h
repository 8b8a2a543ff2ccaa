#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace tipper {

class Text;
class Toggle;
class UITween;
class UiImage;

/// Shows one of two images as the toggle on the same object is on or off.
class ONOFF : public Component {
 public:
  static void Describe(Type<ONOFF>& type);
  void SetState(bool stateValue);

  Ref<UiImage> on;
  Ref<UiImage> off;
  Ref<Toggle> toggle;

 protected:
  void OnStart() override;
  void OnFrame() override;
};

/// Short hints shown one at a time through the named tween on its object.
class FreeModHit : public Component {
 public:
  static void Describe(Type<FreeModHit>& type);
  static constexpr float kDefaultSeconds = 2;
  static constexpr float kRecoverSeconds = 0.5f;  ///< after the hide, before the next hint
  static constexpr int kFramesBetweenChecks = 5;

  /// Queues a hint for `duration` seconds of game time; a text already
  /// queued is not queued again.
  static void ShowHit(const std::string& info, float duration = kDefaultSeconds);
  static const std::vector<std::string>& showinfos() { return queue.get().infos; }
  void HideHit();
  void RecoverHit();

  float nowtime = 0;
  std::string info;
  Ref<UITween> showanim;
  bool isShowing = false;
  Ref<Text> showtext;

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  struct Queue {
    std::vector<std::string> infos;
    std::vector<float> times;  ///< seconds
  };
  static AppStatic<Queue> queue;
};

/// Plays a named sound group when called (bound to buttons and events).
class GroupSoundPlayer : public Component {
 public:
  static void Describe(Type<GroupSoundPlayer>& type);
  void PlaySound();

  std::string audioGroupName;
};

}  // namespace tipper
