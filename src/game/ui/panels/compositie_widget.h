/*
 * Declares a tabbed panel that, on its frame step, also updates the panels listed in
 * autoUpdateWidgets.
 */
#pragma once

#include <vector>

#include "game/ui/panels/widget.h"

namespace tipper {
class ThreeStateButton;
}

namespace tipper::Velmora::Widget {

/// A panel of tabs: each tab is a button and a child panel, one shown at a time.
class CompositieWidget : public Widget {
 public:
  static void Describe(Type<CompositieWidget>& type);

  struct TabWidgetElement {
    static void Describe(Struct<TabWidgetElement>& s);
    WidgetName id = WidgetName::None;
    Ref<ThreeStateButton> tabButton;
    Ref<Widget> tabWidget;
    bool operator==(const TabWidgetElement&) const = default;
  };

  void ChangeToWidget(WidgetName id, bool isPlayHideTween = true, bool isPlayShowTween = true);
  void ToggleTabWidget(Widget* tabWidget, bool flag);
  void ChangeToTopAavaiableWidget();
  void CheckInitTabWidgets();
  // Gives the first match or null. The pointer is into tabWidgets, so don't keep it across a sort
  // or resize.
  TabWidgetElement* GetTabWidget(WidgetName id);
  void SortTabWidgets();
  void UpdateWidget() override;

  bool hasInited = false;
  // A copy of the shown tab's entry, so sorting tabWidgets leaves it intact; its tabWidget is
  // empty before the first switch.
  TabWidgetElement currentElement;
  std::vector<TabWidgetElement> tabWidgets;
  std::vector<Ref<Widget>> autoUpdateWidgets;

 protected:
  void OnFrame() override { UpdateWidget(); }
};

}  // namespace tipper::Velmora::Widget
