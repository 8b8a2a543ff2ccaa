#pragma once

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/ui/panels/widget.h"
#include "game/ui/panels/widget_database.h"

namespace tipper {
class CanvasScaler;
}

namespace tipper::Velmora::Widget {

/// One component of type T per scene: the first made (or found) is the
/// instance, and a later one destroys its own object.
template <class T>
class wSingleton : public Component {
 public:
  /// The live instance, else the first T on an active object; never made.
  static T* Instance() {
    Ref<T>& instance = m_instance.get();
    if (!instance || instance->object().destroyQueued()) instance = FindObjectOfType<T>();
    return instance.get();
  }

 protected:
  /// The wake-up step; a subclass that replaces it runs this first.
  void OnCreate() override {
    Ref<T>& instance = m_instance.get();
    if (!instance || instance->object().destroyQueued()) {
      instance = static_cast<T*>(this);
    } else if (instance.get() != this) {
      Destroy(object());
    }
  }

  inline static AppStatic<Ref<T>> m_instance;
};

/// The scene's stack of panels: pushing creates a panel from its template
/// (or reuses a kept one), parents it under the current UI root and shows it
/// on top; popping hides the top, shows the one beneath again and destroys
/// the popped panel once its hide has ended, unless it is kept for reuse.
class WidgetManager : public wSingleton<WidgetManager> {
 public:
  static void Describe(Type<WidgetManager>& type);
  static constexpr const char* kParentTag = "Parent";

  Widget* Push(WidgetName id, bool isPlayHideTween = true, bool lastActive = true,
               bool lastInteractive = false, bool firstChild = false, bool isPlayShowTween = true);
  Widget* Push(WidgetName compositieId, WidgetName id, bool isPlayHideTween = true,
               bool lastActive = true, bool lastInteractive = false, bool firstChild = false,
               bool isPlayShowTween = true);
  Widget* Push(const WidgetPushData* data) { return data ? data->Push() : nullptr; }
  Widget* SetPushOver(WidgetName id, bool lastActive = true, bool lastInteractive = false,
                      bool firstChild = false) {
    return Push(id, false, lastActive, lastInteractive, firstChild, false);
  }
  Widget* PushWidgets(std::span<const WidgetName> ids) {
    return PushWidgets(true, false, false, true, ids);
  }
  Widget* PushWidgets(bool lastActive, bool isPlayShowTween, std::span<const WidgetName> ids) {
    return PushWidgets(lastActive, false, false, isPlayShowTween, ids);
  }
  Widget* PushWidgets(bool lastActive, bool lastInteractive, bool firstChild, bool isPlayShowTween,
                      std::span<const WidgetName> ids);
  void PushWidgets(std::span<const WidgetPushData> records);

  void Pop(bool isPlayShowTween = true);
  void Pop(WidgetName id, bool isPlayShowTween = true);
  void SetPopOver(WidgetName id);
  void PopAllWidgets();
  void UnWindStack();
  void UpdateWidget(WidgetName name);

  /// The first stacked panel with that id from the top; null when none.
  Widget* GetWidget(WidgetName name) const;
  /// The stacked panel at `index` (0 the top); null outside the stack.
  Widget* GetWidget(int index) const;
  Widget* GetTopWidget() const { return GetWidget(0); }
  bool CheckTopWidget(WidgetName id) const;
  bool CheckWidget(WidgetName id) const { return GetWidget(id) != nullptr; }
  Widget* GetPooledWidget(WidgetName name) const;
  const WidgetData* GetWidgetData(WidgetName id);
  void ResourceLoad(WidgetName id);
  /// Drops destroyed and dying panels from the stack and the instance list.
  void ClearNullItems();
  int nowStackSize() const { return static_cast<int>(LiveStack().size()); }
  Transform* TopAvailableParent();
  const WidgetDatabase* Database();

  bool debugLog = false;
  Ref<Transform> m_parent;
  std::vector<Ref<CanvasScaler>> additionParent;
  std::vector<Ref<Widget>> m_stack;  ///< index 0 is the top
  std::vector<Ref<Widget>> m_pooledWidgets;

 protected:
  void OnCreate() override;

 private:
  std::vector<Widget*> LiveStack() const;
  /// A new instance of the row's template; null (logged) when there is none.
  Widget* Create(WidgetName id, const WidgetData* row);
  void DestroyAfterHide(Widget& widget);
  void ShowBelowTop(bool isPlayShowTween);
  static double Now();

  const WidgetDatabase* m_database = nullptr;
};

}  // namespace tipper::Velmora::Widget
