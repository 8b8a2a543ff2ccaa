/*
 * Connects buttons to the panel stack of WidgetManager. One button pushes or pops a panel, one
 * sets the whole stack aside and brings it back, and one goes a step back. With panels on the
 * stack, back pops the top one; with none, it restores the panels set aside or else changes scene.
 * The set-aside records live in one static list shared by the last two buttons.
 * WidgetConflictDetect restyles objects according to which panels are open.
 */
#include "game/ui/panels/widget_buttons.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/selectable.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "game/foundation/flow/change_scene.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/progression/unlock_type_panel.h"
#include "game/ui/controls/three_state_button.h"
#include "game/ui/panels/widget_manager.h"

namespace tipper {

using Velmora::Widget::Widget;
using Velmora::Widget::WidgetManager;

namespace {
double RealNow() { return Runtime::Get().clock().realtimeSinceStartup(); }
}  // namespace

// ---- WidgetButton ----

void WidgetButton::Describe(Type<WidgetButton>& type) {
  type.Field("togglePushAndPopClick", &WidgetButton::togglePushAndPopClick)
      .Field("actionDelayTime", &WidgetButton::actionDelayTime)
      .Field("button", &WidgetButton::button)
      .Field("widgetStateItem", &WidgetButton::widgetStateItem)
      .Field("widgetData", &WidgetButton::widgetData)
      .Operation("OnButtonClickWithDelay", &WidgetButton::OnButtonClickWithDelay)
      .Operation("OnButtonClick", &WidgetButton::OnButtonClick)
      .Operation("OnPushClick", &WidgetButton::OnPushClick)
      .Operation("OnPopClick", &WidgetButton::OnPopClick);
}

void WidgetButton::OnReset() { button = GetComponent<Button>(); }

void WidgetButton::OnStart() {
  if (button) button->onClick.AddListener(*this, [this] { OnButtonClickWithDelay(); });
}

void WidgetButton::OnButtonClickWithDelay() {
  // Runs on unscaled time, so a slowed or stopped game clock does not hold the click back.
  Tweens::DelayedCall(*this, actionDelayTime, [this] { OnButtonClick(); }).SetUnscaled();
}

void WidgetButton::OnButtonClick() {
  // Pops only while this button's panel is on top. If the panel is open but covered by another,
  // the click goes to Push.
  if (togglePushAndPopClick && CheckTopWidget(widgetData.id)) {
    OnPopClick();
  } else {
    widgetData.Push();
  }
}

void WidgetButton::OnPushClick() { widgetData.Push(); }

// Pops whatever is on top, which need not be this button's panel; an empty stack is left alone.
void WidgetButton::OnPopClick() {
  WidgetManager* manager = WidgetManager::Instance();
  if (manager && manager->nowStackSize() > 0) manager->Pop(true);
}

// False without a manager, so a toggling button then takes the push branch.
bool WidgetButton::CheckTopWidget(WidgetName id) {
  WidgetManager* manager = WidgetManager::Instance();
  return manager && manager->CheckTopWidget(id);
}

void WidgetButton::OnFrame() {
  // Read from the stack instead of being set on click, so the item also follows panels opened or
  // closed by other means.
  if (widgetStateItem) widgetStateItem->SetChoosed(CheckTopWidget(widgetData.id));
}

// ---- WidgetConflictDetect ----

void WidgetConflictDetect::Describe(Type<WidgetConflictDetect>& type) {
  type.Field("stateFlag", &WidgetConflictDetect::stateFlag)
      .Field("preStateFlag", &WidgetConflictDetect::preStateFlag)
      .Field("setActiveItems", &WidgetConflictDetect::setActiveItems)
      .Field("setInverseActiveItems", &WidgetConflictDetect::setInverseActiveItems)
      .Field("scaleItems", &WidgetConflictDetect::scaleItems)
      .Field("availableStateScale", &WidgetConflictDetect::availableStateScale)
      .Field("unAvailableStateScale", &WidgetConflictDetect::unAvailableStateScale)
      .Field("positionItems", &WidgetConflictDetect::positionItems)
      .Field("availableStatePosition", &WidgetConflictDetect::availableStatePosition)
      .Field("unAvailableStatePosition", &WidgetConflictDetect::unAvailableStatePosition)
      .Field("requireTopWidget", &WidgetConflictDetect::requireTopWidget)
      .Field("conflictWidgets", &WidgetConflictDetect::conflictWidgets)
      .Operation("CheckState", &WidgetConflictDetect::CheckState);
}

// With requireTopWidget only the top panel counts; otherwise one that GetWidget finds by its id
// counts too. Without a manager the answer is false, which CheckAvailable turns into available.
bool WidgetConflictDetect::CheckIsTargetWidgetState(WidgetName id, bool requireTopWidget) {
  WidgetManager* manager = WidgetManager::Instance();
  if (!manager) return false;
  return manager->CheckTopWidget(id) || (!requireTopWidget && manager->GetWidget(id));
}

// One match is enough. An empty list gives false, so a component with no conflicting panels is
// available.
bool WidgetConflictDetect::CheckWidgetContainInList(const std::vector<WidgetName>& ids,
                                                    bool requireTopWidget) {
  for (WidgetName id : ids) {
    if (CheckIsTargetWidgetState(id, requireTopWidget)) return true;
  }
  return false;
}

bool WidgetConflictDetect::CheckAvailable() const {
  return !CheckWidgetContainInList(conflictWidgets, requireTopWidget);
}

// Applies the state outright, since CheckState acts only on a change and the items may not match
// the flags yet. The flags stay as they are, so the first CheckState may apply the same state once
// more.
void WidgetConflictDetect::OnStart() { SetState(CheckAvailable()); }

void WidgetConflictDetect::CheckState() {
  const bool available = CheckAvailable();
  stateFlag = available;
  // Restyles only on a flip: with preStateFlag true, checks that find true, true, false touch the
  // items once, at the third.
  if (available != preStateFlag) {
    preStateFlag = available;
    SetState(available);
  }
}

// Applies stateFlag as it stands, without asking the stack. Bringing preStateFlag in line first
// means the next CheckState acts only if the stack disagrees.
void WidgetConflictDetect::SetState() {
  preStateFlag = stateFlag;
  SetState(stateFlag);
}

void WidgetConflictDetect::SetState(bool flag) {
  UnlockTypePanel::ToggleOjectActive(setActiveItems, flag);
  // Given the opposite flag, so the two lists swap: one is on while the other is off.
  UnlockTypePanel::ToggleOjectActive(setInverseActiveItems, !flag);
  SetScale(flag ? availableStateScale : unAvailableStateScale);
  SetPosition(flag ? availableStatePosition : unAvailableStatePosition);
}

void WidgetConflictDetect::SetScale(Vec3 scale) {
  for (const Ref<RectTransform>& item : scaleItems) {
    if (item) item->SetLocalScale(scale);
  }
}

void WidgetConflictDetect::SetPosition(Vec3 anchoredPosition3D) {
  for (const Ref<RectTransform>& item : positionItems) {
    if (!item) continue;
    item->SetAnchoredPosition({anchoredPosition3D.x, anchoredPosition3D.y});
    // Read after the anchored position is set, so writing z back keeps the new x and y instead of
    // restoring the old ones.
    Vec3 local = item->localPosition();
    if (local.z != anchoredPosition3D.z)
      item->SetLocalPosition({local.x, local.y, anchoredPosition3D.z});
  }
}

// ---- WidgetPopAndCacheButton ----

AppStatic<std::vector<WidgetPushData>> WidgetPopAndCacheButton::cacheWidgets;

void WidgetPopAndCacheButton::Describe(Type<WidgetPopAndCacheButton>& type) {
  type.Field("button", &WidgetPopAndCacheButton::button)
      .Operation("OnButtonClick", &WidgetPopAndCacheButton::OnButtonClick);
}

void WidgetPopAndCacheButton::OnReset() { button = GetComponent<Button>(); }

void WidgetPopAndCacheButton::OnStart() {
  if (button) button->onClick.AddListener(*this, [this] { OnButtonClick(); });
}

// The cache decides the direction: records in it are pushed back, while an empty cache is filled
// from the stack.
void WidgetPopAndCacheButton::OnButtonClick() {
  if (cacheWidgetCount() > 0) {
    CheckPushCacheWidgets(true);
  } else {
    CacheWidgets();
  }
}

void WidgetPopAndCacheButton::CacheWidgets() {
  std::vector<WidgetPushData>& cache = cacheWidgets.get();
  // Logs but does not stop: the panels taken now are added to the records already held.
  if (!cache.empty()) {
    Log::Error("Already Cache widgets before, Please push it before cache widgets again");
  }
  WidgetManager* manager = WidgetManager::Instance();
  if (!manager) return;
  // Null entries are cleared first because the loop below ends as soon as GetTopWidget gives null.
  manager->ClearNullItems();
  // In front of what was cached before, bottom of the stack first.
  std::vector<WidgetPushData> taken;
  // Records the top panel before popping it, as the record needs its sibling place and the state
  // of the panel beneath. The loop relies on Pop taking the panel off the stack at once.
  while (Widget* top = manager->GetTopWidget()) {
    // Index 1 is the panel under the top one. Whether it took input while covered goes into the
    // top panel's record; for the last panel there is none beneath, and the flag is false.
    Widget* below = manager->GetWidget(1);
    CanvasGroup* group = below ? below->GetComponent<CanvasGroup>() : nullptr;
    WidgetPushData record(top->m_id, false, true, group && group->interactable(),
                          top->object().siblingIndex() == 0, true);
    // Inserting at the front reverses the order of popping: a stack A, B, C with C on top is
    // popped as C, B, A and stored as A, B, C, ready to be pushed in that order.
    taken.insert(taken.begin(), record);
    manager->Pop(false);
  }
  cache.insert(cache.begin(), taken.begin(), taken.end());
}

bool WidgetPopAndCacheButton::CheckPushCacheWidgets(bool pushCache) {
  WidgetManager* manager = WidgetManager::Instance();
  // Worked out before the push, which empties the cache. True means records were waiting and no
  // panel was open. With pushCache the push happens whatever the answer; passing false only asks.
  const bool result = cacheWidgetCount() > 0 && (!manager || manager->nowStackSize() == 0);
  if (pushCache) PushCacheWidgets();
  return result;
}

void WidgetPopAndCacheButton::PushCacheWidgets() {
  // Emptied first: a panel shown by the push may ask about the cache.
  std::vector<WidgetPushData> cache = std::move(cacheWidgets.get());
  cacheWidgets.get().clear();
  if (WidgetManager* manager = WidgetManager::Instance()) manager->PushWidgets(cache);
}

// ---- MainBackButton ----

void MainBackButton::Describe(Type<MainBackButton>& type) {
  type.Field("backButton", &MainBackButton::backButton)
      .Field("backSceneName", &MainBackButton::backSceneName)
      .Field("clickMinInterval", &MainBackButton::clickMinInterval)
      .Field("lastClickTime", &MainBackButton::lastClickTime)
      .Field("checkifNeedItem", &MainBackButton::checkifNeedItem)
      .Field("conflitItems", &MainBackButton::conflitItems)
      .Operation("OnBackClick", &MainBackButton::OnBackClick);
}

void MainBackButton::OnReset() { backButton = GetComponent<Button>(); }

void MainBackButton::OnStart() {
  // Lies before the clock's start, so a first click at 0.2 counts as 1.2 seconds after the last
  // one and passes an interval of up to that length.
  lastClickTime = -1;
  if (backButton) backButton->onClick.AddListener(*this, [this] { OnBackClick(); });
}

void MainBackButton::OnBackClick() {
  const double now = RealNow();
  // With an interval of 0.5 and a last click at 10.0, a click at 10.3 is ignored and one at 10.6
  // passes. Ignored clicks leave lastClickTime alone, so rapid clicking does not lengthen the
  // wait.
  if (clickMinInterval > now - lastClickTime) {
    Log::Error("Ignore Double Click");
    return;
  }
  lastClickTime = static_cast<float>(now);
  OnBackAction(this, backSceneName);
}

// Takes one step back and tells whether there was one to take. The result is false only when no
// panel is open, none is waiting in the cache and no scene is named; the notification is posted
// even then.
bool MainBackButton::OnBackAction(Component* aSender, const std::string& backSceneName) {
  WidgetManager* manager = WidgetManager::Instance();
  if (manager) manager->ClearNullItems();
  bool result = false;
  // Asks without pushing. The cache is restored only onto an empty stack, so panels opened since
  // it was filled are popped first.
  if (WidgetPopAndCacheButton::CheckPushCacheWidgets(false)) {
    WidgetPopAndCacheButton::PushCacheWidgets();
    result = true;
  } else if (!manager || manager->nowStackSize() == 0) {
    if (!backSceneName.empty()) {
      ChangeScene::StartChange(backSceneName, kSceneChangeSpeed);
      result = true;
    }
  } else {
    manager->Pop(true);
    result = true;
  }
  NotificationCenter::DefaultCenter().PostNotification(aSender, kUnchooseNotification);
  return result;
}

// Makes the same choices as OnBackAction without acting on them. Keep the two in step, or the
// button may show when a click does nothing, or stay hidden when it would do something.
bool MainBackButton::NeedBackButton(const std::string& backSceneName) {
  WidgetManager* manager = WidgetManager::Instance();
  if (manager) manager->ClearNullItems();
  if (WidgetPopAndCacheButton::CheckPushCacheWidgets(false)) return true;
  if (manager && manager->nowStackSize() > 0) return true;
  return !backSceneName.empty();
}

void MainBackButton::OnFrame() {
  if (!checkifNeedItem) return;
  const bool need = NeedBackButton(backSceneName);
  // Hides by scaling to zero instead of deactivating, so the object stays active and this step can
  // bring the button back.
  const Vec3 scale(need ? 1.0f : 0.0f);
  if (transform().localScale() != scale) transform().SetLocalScale(scale);
  // These take the opposite state, showing only while there is nothing to go back to.
  UnlockTypePanel::ToggleOjectActive(conflitItems, !need);
}

}  // namespace tipper
