#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "game/ui/panels/widget_database.h"

namespace tipper {
class Button;
class RectTransform;
class ThreeStateButton;
}  // namespace tipper

namespace tipper {

using Velmora::Widget::WidgetName;
using Velmora::Widget::WidgetPushData;

/// Pushes its panel when tapped, or pops it when it is on top already, and
/// shows its tab button as chosen while the panel is on top.
class WidgetButton : public Component {
 public:
  static void Describe(Type<WidgetButton>& type);

  /// The tap: the action follows after actionDelayTime of real time.
  void OnButtonClickWithDelay();
  void OnButtonClick();
  void OnPushClick();
  void OnPopClick();
  static bool CheckTopWidget(WidgetName id);

  bool togglePushAndPopClick = true;
  float actionDelayTime = 0;  ///< seconds of real time
  Ref<Button> button;
  Ref<ThreeStateButton> widgetStateItem;
  WidgetPushData widgetData;

 protected:
  void OnReset() override;
  void OnStart() override;
  void OnFrame() override;
};

/// Switches, rescales and moves things while certain panels are on top (or
/// in the stack at all).
class WidgetConflictDetect : public Component {
 public:
  static void Describe(Type<WidgetConflictDetect>& type);

  bool CheckAvailable() const;
  static bool CheckWidgetContainInList(const std::vector<WidgetName>& ids, bool requireTopWidget);
  static bool CheckIsTargetWidgetState(WidgetName id, bool requireTopWidget);
  void SetState(bool flag);
  void SetState();
  void SetScale(Vec3 scale);
  void SetPosition(Vec3 anchoredPosition3D);
  void CheckState();

  bool stateFlag = false;    ///< available in the last frame: no conflicting panel
  bool preStateFlag = true;  ///< the state last applied
  std::vector<Ref<SceneObject>> setActiveItems;
  std::vector<Ref<SceneObject>> setInverseActiveItems;
  std::vector<Ref<RectTransform>> scaleItems;
  Vec3 availableStateScale{1};
  Vec3 unAvailableStateScale{1};
  std::vector<Ref<RectTransform>> positionItems;
  Vec3 availableStatePosition{0};
  Vec3 unAvailableStatePosition{0};
  bool requireTopWidget = true;
  std::vector<WidgetName> conflictWidgets;

 protected:
  void OnStart() override;
  void OnFrame() override { CheckState(); }
};

/// Puts the whole stack away and later pushes it back in the same order.
class WidgetPopAndCacheButton : public Component {
 public:
  static void Describe(Type<WidgetPopAndCacheButton>& type);

  static int cacheWidgetCount() { return static_cast<int>(cacheWidgets.get().size()); }
  static const std::vector<WidgetPushData>& cache() { return cacheWidgets.get(); }
  void OnButtonClick();
  static void CacheWidgets();
  /// Whether there is a cache and no stack; pushes the cache back when asked.
  static bool CheckPushCacheWidgets(bool pushCache);
  static void PushCacheWidgets();

  Ref<Button> button;

 protected:
  void OnReset() override;
  void OnStart() override;

 private:
  static AppStatic<std::vector<WidgetPushData>> cacheWidgets;
};

/// The menus' back button: brings back a stack put away, else pops the top
/// panel, else changes to a named scene. Taps that come too fast are ignored.
class MainBackButton : public Component {
 public:
  static void Describe(Type<MainBackButton>& type);
  static constexpr float kSceneChangeSpeed = 2;  ///< curtain opacity a second
  static constexpr const char* kUnchooseNotification = "SetAllUnchoosed";

  void OnBackClick();
  static bool OnBackAction(Component* aSender, const std::string& backSceneName = {});
  static bool NeedBackButton(const std::string& backSceneName);

  Ref<Button> backButton;
  std::string backSceneName = "Cover";
  float clickMinInterval = 1;  ///< seconds of real time between accepted taps
  float lastClickTime = -1;    ///< real seconds since start-up of the last accepted tap
  bool checkifNeedItem = false;
  std::vector<Ref<SceneObject>> conflitItems;

 protected:
  void OnReset() override;
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace tipper
