/*
 * Switches a panel between child panels, each paired with a tab button. ChangeToWidget does the
 * work: it hides the child held in currentElement, shows the one found by id and records it as
 * current; hiding the current tab's button ends there as well. A one-time setup runs before the
 * first switch or toggle, hiding the children and giving them their tabs' ids, by which a child is
 * later traced back to its tab.
 */
#include "game/ui/panels/compositie_widget.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/ui/controls/three_state_button.h"

namespace tipper::Velmora::Widget {

void CompositieWidget::TabWidgetElement::Describe(Struct<TabWidgetElement>& s) {
  s.Field("id", &TabWidgetElement::id)
      .Field("tabButton", &TabWidgetElement::tabButton)
      .Field("tabWidget", &TabWidgetElement::tabWidget);
}

void CompositieWidget::Describe(Type<CompositieWidget>& type) {
  type.Base<Widget>()
      .Field("hasInited", &CompositieWidget::hasInited)
      .Field("tabWidgets", &CompositieWidget::tabWidgets)
      .Field("autoUpdateWidgets", &CompositieWidget::autoUpdateWidgets)
      .Operation("ChangeToTopAavaiableWidget", &CompositieWidget::ChangeToTopAavaiableWidget)
      .Operation("SortTabWidgets", &CompositieWidget::SortTabWidgets);
}

void CompositieWidget::CheckInitTabWidgets() {
  if (hasInited) return;
  // Set before the loop, so an OnHide listener that switches tabs while the children are being
  // hidden does not start the setup again.
  hasInited = true;
  for (TabWidgetElement& tab : tabWidgets) {
    if (tab.tabWidget) {
      tab.tabWidget->m_id = tab.id;
      tab.tabWidget->SetHide();
    }
    if (tab.tabButton) tab.tabButton->SetChoosed(false);
  }
}

CompositieWidget::TabWidgetElement* CompositieWidget::GetTabWidget(WidgetName id) {
  for (TabWidgetElement& tab : tabWidgets) {
    if (tab.id == id) return &tab;
  }
  return nullptr;
}

void CompositieWidget::ChangeToWidget(WidgetName id, bool isPlayHideTween, bool isPlayShowTween) {
  CheckInitTabWidgets();
  // The tabWidget test matters before the first switch: an empty currentElement has the id None,
  // which alone would match a request for None.
  if (currentElement.tabWidget && currentElement.id == id) return;
  TabWidgetElement* tab = GetTabWidget(id);
  if (!tab) {
    Log::Error("{} -> Didn't contain target widget :{} -> {}", object().name(), NameOf(id),
               Runtime::Get().clock().time());
    return;
  }
  // A copy, because the pointer reaches into tabWidgets and the hide and show below raise events
  // whose listeners may sort or resize that vector.
  const TabWidgetElement next = *tab;
  if (currentElement.tabWidget) {
    currentElement.tabWidget->Hide(isPlayHideTween);
    if (currentElement.tabButton) currentElement.tabButton->SetChoosed(false);
  }
  if (next.tabButton) next.tabButton->SetChoosed(true);
  if (next.tabWidget) {
    next.tabWidget->object().SetAsLastSibling();
    next.tabWidget->Show(isPlayShowTween);
  }
  currentElement = next;
}

void CompositieWidget::ToggleTabWidget(Widget* tabWidget, bool flag) {
  CheckInitTabWidgets();
  if (!tabWidget) return;
  TabWidgetElement* tab = GetTabWidget(tabWidget->m_id);
  if (!tab) return;
  if (tab->tabButton && tab->tabButton->object().activeSelf() != flag) {
    tab->tabButton->object().SetActive(flag);
  }
  // When no other button is active, the current child simply stays shown.
  if (currentElement.tabWidget == tabWidget && !flag) ChangeToTopAavaiableWidget();
}

void CompositieWidget::ChangeToTopAavaiableWidget() {
  for (const TabWidgetElement& tab : tabWidgets) {
    if (tab.tabButton && tab.tabButton->object().activeSelf()) {
      ChangeToWidget(tab.id, true, true);
      return;
    }
  }
}

void CompositieWidget::SortTabWidgets() {
  // A tab without a button counts as place 0, and ties keep their order: places 2, none, 1 become
  // none, 1, 2.
  std::stable_sort(tabWidgets.begin(), tabWidgets.end(),
                   [](const TabWidgetElement& a, const TabWidgetElement& b) {
                     const int ia = a.tabButton ? a.tabButton->object().siblingIndex() : 0;
                     const int ib = b.tabButton ? b.tabButton->object().siblingIndex() : 0;
                     return ia < ib;
                   });
}

void CompositieWidget::UpdateWidget() {
  Widget::UpdateWidget();
  // Loops over a copy, so a panel's update may change autoUpdateWidgets.
  const std::vector<Ref<Widget>> panels = autoUpdateWidgets;
  for (const Ref<Widget>& panel : panels) {
    if (panel) panel->UpdateWidget();
  }
}

}  // namespace tipper::Velmora::Widget
