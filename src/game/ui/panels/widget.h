#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace tipper {
class CanvasGroup;
}

namespace tipper::Velmora::Widget {

class UITween;

/// Names a panel of the stack; stored as its number.
enum class WidgetName : int {
  TopBar = 0,
  ShopPanel = 1,
  SettingPanel = 2,
  DailyPanel = 3,
  LevelSelectPanel = 4,
  None = 9,  ///< no panel
  ModesSelectPanel = 10,
};
std::span<const EnumName<WidgetName>> EnumNames(WidgetName);
/// The enumerator's name, or the number for an unnamed one.
std::string NameOf(WidgetName id);

/// A parameterless list of listeners and wired calls.
using WidgetEvent = Event<>;

/// What every panel offers the stack.
class IWidget {
 public:
  virtual ~IWidget() = default;
  virtual void Init() = 0;
  virtual void Show(bool IsPlayTween) = 0;
  virtual void Hide(bool IsPlayTween) = 0;
  virtual void UpdateWidget() = 0;
  virtual void DestroyWidget() = 0;
};

/// A panel of the stack: its root shows and hides through its own tween and
/// a list of further tweens, and its canvas group decides whether it takes
/// input. Panels of other screens derive from it.
class Widget : public Component, public IWidget {
 public:
  static void Describe(Type<Widget>& type);

  void Show(bool IsPlayTween) final;
  void Hide(bool IsPlayTween) final;
  void SetShow() { Show(false); }
  void SetHide() { Hide(false); }
  void Init() override {}
  void UpdateWidget() override {}
  void DestroyWidget() override;

  WidgetName Id() const { return m_id; }
  void SetId(WidgetName id) { m_id = id; }
  bool IsActive() const { return m_isActive; }
  bool IsPoolOnLoad() const { return m_isPool; }
  bool IsDialogWidget() const { return m_isDialog; }
  /// The tween on the panel root, looked up and kept at first use.
  UITween* UITweens();
  /// The canvas group of the panel root; a panel without one is logged.
  CanvasGroup* GetCanvasGroup();

  WidgetName m_id = WidgetName::TopBar;
  bool m_isActive = false;
  bool m_isPool = false;    ///< kept for reuse after it leaves the stack
  bool m_isDialog = false;  ///< a dialog replaces a dialog beneath it
  Ref<UITween> m_tween;
  std::vector<Ref<UITween>> uiTweenList;
  Ref<CanvasGroup> m_canvasGroup;
  WidgetEvent OnShow;
  WidgetEvent OnHide;

 protected:
  /// The wake-up step: picks up the own tween. Panels may replace it.
  void OnCreate() override;
};

}  // namespace tipper::Velmora::Widget
