/*
 * Shows and hides a panel, at once or through tweens, and turns panel ids into names. Both ways
 * drive the tween in m_tween and those in uiTweenList, but after an animated hide only the former
 * switches the object off. That tween and the canvas group are looked up when first needed, unless
 * already set, and then kept.
 */
#include "game/ui/panels/widget.h"

#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/ui/tweens/panel_tween.h"

namespace tipper::Velmora::Widget {

namespace {
// NameOf and EnumNames both read this table, so a new enumerator needs a row here; without one,
// NameOf gives its number, such as "7" for 7.
constexpr EnumName<WidgetName> kWidgetNames[] = {
    {"TopBar", WidgetName::TopBar},
    {"ShopPanel", WidgetName::ShopPanel},
    {"SettingPanel", WidgetName::SettingPanel},
    {"DailyPanel", WidgetName::DailyPanel},
    {"LevelSelectPanel", WidgetName::LevelSelectPanel},
    {"None", WidgetName::None},
    {"ModesSelectPanel", WidgetName::ModesSelectPanel},
};
}  // namespace

std::span<const EnumName<WidgetName>> EnumNames(WidgetName) { return kWidgetNames; }

std::string NameOf(WidgetName id) {
  for (const auto& entry : kWidgetNames) {
    if (entry.value == id) return entry.name;
  }
  return std::to_string(static_cast<int>(id));
}

void Widget::Describe(Type<Widget>& type) {
  type.Field("m_id", &Widget::m_id)
      .Field("m_isActive", &Widget::m_isActive)
      .Field("m_isPool", &Widget::m_isPool)
      .Field("m_isDialog", &Widget::m_isDialog)
      .Field("m_tween", &Widget::m_tween)
      .Field("uiTweenList", &Widget::uiTweenList)
      .Field("m_canvasGroup", &Widget::m_canvasGroup)
      .Field("OnShow", &Widget::OnShow)
      .Field("OnHide", &Widget::OnHide)
      .Operation("SetShow", &Widget::SetShow)
      .Operation("SetHide", &Widget::SetHide)
      .Operation("Init", &Widget::Init)
      .Operation("UpdateWidget", &Widget::UpdateWidget)
      .Operation("DestroyWidget", &Widget::DestroyWidget);
}

void Widget::OnCreate() {
  if (!m_tween) m_tween = GetComponent<UITween>();
}

// Repeats the lookup of OnCreate, because a derived panel may replace that step.
UITween* Widget::UITweens() {
  if (!m_tween) m_tween = GetComponent<UITween>();
  return m_tween.get();
}

// A failed lookup is not remembered, so a panel without a group searches and logs again at each
// call.
CanvasGroup* Widget::GetCanvasGroup() {
  if (!m_canvasGroup) m_canvasGroup = GetComponent<CanvasGroup>();
  if (!m_canvasGroup) {
    Log::Error("<color=red>Attach a CanvasGroup to the panel's object:</color> {}",
               object().Path());
  }
  return m_canvasGroup.get();
}

void Widget::Show(bool IsPlayTween) {
  // Raised before the object is activated and before m_isActive is set, so listeners still see the
  // panel's former state.
  OnShow.Raise();
  object().SetActive(true);
  UITween* tween = UITweens();
  // A reused panel shown again while it hides must not be switched off when
  // that hide ends.
  if (tween) tween->OverCallBack = nullptr;
  if (IsPlayTween) {
    if (tween) tween->Show();
    UITween::ShowTween(uiTweenList, true);
  } else {
    if (tween) tween->SetTarget();
    UITween::SetTweenTarget(uiTweenList);
  }
  m_isActive = true;
  // Hide leaves this flag alone; showing is what turns input back on, without waiting for the
  // tween to end.
  if (CanvasGroup* group = GetCanvasGroup()) group->SetInteractable(true);
}

void Widget::Hide(bool IsPlayTween) {
  OnHide.Raise();
  UITween* tween = UITweens();
  if (IsPlayTween) {
    if (tween) {
      Ref<SceneObject> self(&object());
      // Set before the hide starts, so even a hide that ends at once finds it. It tests a Ref to
      // the object because the panel may be gone by then.
      tween->OverCallBack = [self] {
        if (self) self->SetActive(false);
      };
      tween->Hide();
    }
    UITween::HideTween(uiTweenList, true);
  } else {
    if (tween) tween->SetHide();
    UITween::SetTweenHide(uiTweenList);
    object().SetActive(false);
  }
  // Cleared as soon as the hide begins, so IsActive is already false while the tween plays.
  m_isActive = false;
}

void Widget::DestroyWidget() { Destroy(object()); }

}  // namespace tipper::Velmora::Widget
