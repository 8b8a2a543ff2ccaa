/*
 * Keeps the panel stack in m_stack, top at index 0, next to m_pooledWidgets, which lists the
 * instances made here whether stacked or hidden. A push looks up the row, reuses or creates the
 * panel, settles the old top, then parents, initialises and shows the new one before stacking it.
 * A pop wakes the panel beneath, takes the top off the stack and hides it, and destroys it after
 * the hide unless its row asked for pooling. Hide can run listeners that push or pop, so the code
 * holds Ref copies and looks entries up again around those calls.
 */
#include "game/ui/panels/widget_manager.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "game/ui/panels/compositie_widget.h"
#include "game/ui/tweens/panel_tween.h"

namespace tipper::Velmora::Widget {

namespace {
// Destruction is queued, so a Ref can still resolve while its object is on the way out; both tests
// are needed to leave out such panels.
bool Live(const Ref<Widget>& widget) { return widget && !widget->object().destroyQueued(); }
const char* Word(bool b) { return b ? "True" : "False"; }
}  // namespace

void WidgetManager::Describe(Type<WidgetManager>& type) {
  type.Field("debugLog", &WidgetManager::debugLog)
      .Field("m_parent", &WidgetManager::m_parent)
      .Field("additionParent", &WidgetManager::additionParent)
      .Operation("PopAllWidgets", &WidgetManager::PopAllWidgets)
      .Operation("UnWindStack", &WidgetManager::UnWindStack)
      .Operation("ClearNullItems", &WidgetManager::ClearNullItems)
      .Operation("nowStackSize", &WidgetManager::nowStackSize);
}

double WidgetManager::Now() { return Runtime::Get().clock().realtimeSinceStartup(); }

void WidgetManager::OnCreate() {
  wSingleton::OnCreate();
  // A parent assigned in the scene wins; the tag lookup is just the fallback.
  if (!m_parent) {
    if (SceneObject* parent = FindWithTag(kParentTag)) m_parent = &parent->transform();
  }
  if (!m_parent) {
    Log::Error("<color=red>Create new tag Parent & assign it to Canvas(parent):</color>");
    return;
  }
  if (!m_stack.empty()) {
    Log::Error("m_stack is dirty while <color=red>Create new m_stack:</color> -> {}",
               Runtime::Get().clock().time());
  }
  m_stack.clear();
}

const WidgetDatabase* WidgetManager::Database() {
  // A found table is kept for later calls. A failed load leaves the pointer null, so the next call
  // tries again.
  if (!m_database) m_database = WidgetDatabase::Load();
  return m_database;
}

const WidgetData* WidgetManager::GetWidgetData(WidgetName id) {
  const WidgetDatabase* database = Database();
  if (!database) {
    Log::Error("no template found for the target panel: {}", NameOf(id));
    return nullptr;
  }
  for (const WidgetData& row : database->database) {
    if (row.Id == id) return &row;
  }
  return nullptr;
}

void WidgetManager::ResourceLoad(WidgetName id) {
  if (const WidgetData* row = GetWidgetData(id))
    Engine::Get().templates().Prototype(row->perfabPath);
}

// Push and Pop call this first because they then dereference stack entries without testing them.
void WidgetManager::ClearNullItems() {
  std::erase_if(m_stack, [](const Ref<Widget>& w) { return !Live(w); });
  std::erase_if(m_pooledWidgets, [](const Ref<Widget>& w) { return !Live(w); });
}

// Dead entries are skipped but not removed, so indexes count live panels: with a dead entry
// followed by A and B, GetWidget(0) gives A, although m_stack[0] is the dead one.
std::vector<Widget*> WidgetManager::LiveStack() const {
  std::vector<Widget*> out;
  for (const Ref<Widget>& w : m_stack) {
    if (Live(w)) out.push_back(w.get());
  }
  return out;
}

Widget* WidgetManager::GetWidget(WidgetName name) const {
  for (Widget* w : LiveStack()) {
    if (w->m_id == name) return w;
  }
  return nullptr;
}

Widget* WidgetManager::GetWidget(int index) const {
  std::vector<Widget*> stack = LiveStack();
  return index >= 0 && index < static_cast<int>(stack.size()) ? stack[static_cast<size_t>(index)]
                                                              : nullptr;
}

// A composite on top answers to two ids, its own and that of its current tab.
bool WidgetManager::CheckTopWidget(WidgetName id) const {
  Widget* top = GetTopWidget();
  if (!top) return false;
  if (top->m_id == id) return true;
  auto* composite = dynamic_cast<CompositieWidget*>(top);
  return composite && composite->currentElement.id == id;
}

Widget* WidgetManager::GetPooledWidget(WidgetName name) const {
  for (const Ref<Widget>& w : m_pooledWidgets) {
    if (Live(w) && w->m_id == name) return w.get();
  }
  return nullptr;
}

Transform* WidgetManager::TopAvailableParent() {
  std::erase_if(additionParent, [](const Ref<CanvasScaler>& s) { return !s; });
  // Searching from the back makes the latest added active scaler the parent; m_parent serves when
  // none is active.
  for (auto it = additionParent.rbegin(); it != additionParent.rend(); ++it) {
    if ((*it)->object().activeInHierarchy()) return &(*it)->transform();
  }
  return m_parent.get();
}

Widget* WidgetManager::Create(WidgetName id, const WidgetData* row) {
  if (!row) {
    Log::Error("no row in the panel table for {}: nothing is pushed", NameOf(id));
    return nullptr;
  }
  SceneObject* copy = Engine::Get().templates().Instantiate(row->perfabPath);
  if (!copy) {
    Log::Error("the template \"{}\" of {} cannot be made: nothing is pushed", row->perfabPath,
               NameOf(id));
    return nullptr;
  }
  Widget* widget = copy->GetComponent<Widget>();
  if (!widget) {
    Log::Error("the template \"{}\" of {} has no panel on its root: nothing is pushed",
               row->perfabPath, NameOf(id));
    // The copy already exists in the scene at this point and would stay there unowned if it were
    // not removed.
    DestroyImmediate(*copy);
    return nullptr;
  }
  widget->m_isPool = row->PoolOnLoad;
  widget->m_isDialog = row->dialogWidget;
  widget->m_id = id;
  // Panels that are not kept for reuse are listed as well, so UnWindStack can destroy those that
  // have left the stack. Whether an instance may be reused is decided by m_isPool, not by being in
  // this list.
  m_pooledWidgets.emplace_back(widget);
  return widget;
}

Widget* WidgetManager::Push(WidgetName id, bool isPlayHideTween, bool lastActive,
                            bool lastInteractive, bool firstChild, bool isPlayShowTween) {
  if (debugLog) Log::Info("start Push{} --> Time :{}", NameOf(id), Now());
  ClearNullItems();
  Widget* oldTop = m_stack.empty() ? nullptr : m_stack.front().get();
  // Pushing the id that is already on top returns that panel without running Init or Show again.
  if (oldTop && oldTop->m_id == id) return oldTop;

  const WidgetData* row = GetWidgetData(id);
  Widget* widget = GetPooledWidget(id);
  if (!widget || !widget->m_isPool) {
    // Made before the old top is touched, so a push that cannot be made
    // leaves the stack as it was.
    widget = Create(id, row);
    if (!widget) return nullptr;
  }

  if (oldTop) {
    const bool dialog = row ? row->dialogWidget : widget->m_isDialog;
    // The old top stays stacked only if lastActive is set and the two panels are not both dialogs.
    // With lastActive true, a dialog over a plain panel leaves it in place, while a dialog over a
    // dialog hides the old one and takes it off the stack, so a later pop does not come back to
    // it.
    const bool leaves = !lastActive || (dialog && oldTop->m_isDialog);
    if (leaves) oldTop->Hide(isPlayHideTween);
    if (CanvasGroup* group = oldTop->GetCanvasGroup()) group->SetInteractable(lastInteractive);
    if (leaves) {
      // The position is searched for again because Hide may have run listeners that changed the
      // stack.
      auto it = std::find(m_stack.begin(), m_stack.end(), oldTop);
      if (it != m_stack.end()) m_stack.erase(it);
    }
  }

  // A panel with its own CanvasScaler is not reparented; it is registered once and becomes a
  // possible parent for later panels that have none.
  if (auto* scaler = widget->GetComponent<CanvasScaler>()) {
    if (std::find(additionParent.begin(), additionParent.end(), scaler) == additionParent.end()) {
      additionParent.emplace_back(scaler);
    }
  } else if (Transform* parent = TopAvailableParent()) {
    widget->object().SetParent(&parent->object(), false);
  }
  if (firstChild) {
    widget->object().SetAsFirstSibling();
  } else {
    widget->object().SetAsLastSibling();
  }
  widget->Init();
  widget->Show(isPlayShowTween);
  // Stacking comes last, so while Init and Show run, GetTopWidget does not report this panel yet.
  m_stack.insert(m_stack.begin(), Ref<Widget>(widget));
  return widget;
}

Widget* WidgetManager::Push(WidgetName compositieId, WidgetName id, bool isPlayHideTween,
                            bool lastActive, bool lastInteractive, bool firstChild,
                            bool isPlayShowTween) {
  if (compositieId == WidgetName::None) {
    return Push(id, isPlayHideTween, lastActive, lastInteractive, firstChild, isPlayShowTween);
  }
  // An id with its own row is pushed as a panel of its own, even when a composite is named. Only
  // an id without a row makes the composite the pushed panel, which is then told to change to that
  // tab.
  const WidgetName pushed = GetWidgetData(id) ? id : compositieId;
  Widget* widget =
      Push(pushed, isPlayHideTween, lastActive, lastInteractive, firstChild, isPlayShowTween);
  if (widget && pushed == compositieId) {
    if (auto* composite = dynamic_cast<CompositieWidget*>(widget)) {
      composite->ChangeToWidget(id, isPlayHideTween, isPlayShowTween);
    } else {
      Log::Error("{} is not a panel of tabs: cannot open {}", NameOf(compositieId), NameOf(id));
    }
  }
  return widget;
}

Widget* WidgetManager::PushWidgets(bool lastActive, bool lastInteractive, bool firstChild,
                                   bool isPlayShowTween, std::span<const WidgetName> ids) {
  Widget* last = nullptr;
  // The span may view storage that a push changes, so the loop runs over a copy.
  const std::vector<WidgetName> list(ids.begin(), ids.end());
  // List order is push order, so the last id ends on top. The result is that last push's, null if
  // it failed even when earlier ones succeeded.
  for (size_t i = 0; i < list.size(); ++i) {
    const bool top = i + 1 == list.size();
    last = Push(list[i], false, lastActive, lastInteractive, firstChild, isPlayShowTween && !top);
  }
  return last;
}

void WidgetManager::PushWidgets(std::span<const WidgetPushData> records) {
  // Copied for the same reason; the first record ends up lowest, so a stack saved for replay has
  // to be listed bottom to top.
  const std::vector<WidgetPushData> list(records.begin(), records.end());
  for (const WidgetPushData& record : list) record.Push();
}

// Has to run while the panel to be popped is still at index 0, since it takes index 1 as the one
// beneath. Turning interaction back on undoes what Push set on the old top through
// lastInteractive. The show tween plays just for dialogs.
void WidgetManager::ShowBelowTop(bool isPlayShowTween) {
  if (m_stack.size() < 2) return;
  Widget& below = *m_stack[1];
  below.Show(isPlayShowTween && below.m_isDialog);
  if (CanvasGroup* group = below.GetCanvasGroup()) group->SetInteractable(true);
}

void WidgetManager::DestroyAfterHide(Widget& widget) {
  Ref<Widget> self(&widget);
  // The hide may end after the panel has been destroyed some other way, hence the test of self.
  // Until then the panel remains in m_pooledWidgets, but Push will not reuse it because m_isPool
  // is false.
  auto destroy = [this, self] {
    if (!self) return;
    std::erase(m_pooledWidgets, self);
    self->DestroyWidget();
  };
  UITween* tween = widget.UITweens();
  if (tween) {
    tween->OverCallBack = destroy;
  } else {
    destroy();
  }
}

void WidgetManager::Pop(bool isPlayShowTween) {
  if (debugLog) Log::Info("Pop {} -> Time {}", Word(isPlayShowTween), Now());
  ClearNullItems();
  if (m_stack.empty()) {
    Log::Error("<color=red>There is no more Widget in stack:</color> -> {}", Now());
    return;
  }
  ShowBelowTop(isPlayShowTween);
  // Off the stack first: the panel's hide listeners may push or pop.
  Ref<Widget> top = m_stack.front();
  m_stack.erase(m_stack.begin());
  top->Hide(true);
  // Tested again because a hide listener may have destroyed the panel. A pooled one stays hidden
  // in m_pooledWidgets for the next push.
  if (top && !top->m_isPool) DestroyAfterHide(*top);
}

void WidgetManager::Pop(WidgetName id, bool isPlayShowTween) {
  if (debugLog) Log::Error("Pop {} -> {} -> Time {}", NameOf(id), Word(isPlayShowTween), Now());
  ClearNullItems();
  if (m_stack.empty()) {
    Log::Error("<color=red>There is no more item in stack:</color>");
    return;
  }
  ShowBelowTop(isPlayShowTween);
  auto it = std::find_if(m_stack.begin(), m_stack.end(),
                         [id](const Ref<Widget>& w) { return w->m_id == id; });
  if (it == m_stack.end()) {
    Log::Error("<color=red>There is no Active Widget by this Id:</color> {}", NameOf(id));
    return;
  }
  // The Ref is copied before the erase, which invalidates the iterator.
  Ref<Widget> widget = *it;
  m_stack.erase(it);
  widget->Hide(true);
  if (widget && !widget->m_isPool) DestroyAfterHide(*widget);
}

void WidgetManager::SetPopOver(WidgetName id) {
  if (m_stack.empty()) {
    Log::Error("<color=red>There is no more item in stack:</color>");
    return;
  }
  // ClearNullItems is not called on this path, so the search itself has to pass over dead entries.
  auto it = std::find_if(m_stack.begin(), m_stack.end(),
                         [id](const Ref<Widget>& w) { return Live(w) && w->m_id == id; });
  if (it == m_stack.end()) {
    Log::Error("<color=red>There is no Active Widget by this Id:</color> {}", NameOf(id));
    return;
  }
  Ref<Widget> widget = *it;
  m_stack.erase(it);
  // No tween is played, so the panel can be destroyed right away instead of through
  // DestroyAfterHide. The panel beneath is not shown again here, unlike in Pop.
  widget->Hide(false);
  if (!widget->m_isPool) {
    std::erase(m_pooledWidgets, widget);
    widget->DestroyWidget();
  }
}

void WidgetManager::PopAllWidgets() {
  do {
    Pop(false);
  } while (!m_stack.empty());
}

void WidgetManager::UnWindStack() {
  // Walking a copy keeps the loop valid if destroying a panel changes m_pooledWidgets. Nothing is
  // hidden or shown on this path, unlike in PopAllWidgets.
  const std::vector<Ref<Widget>> all = m_pooledWidgets;
  for (const Ref<Widget>& w : all) {
    if (w) w->DestroyWidget();
  }
  m_stack.clear();
  m_pooledWidgets.clear();
}

void WidgetManager::UpdateWidget(WidgetName name) {
  if (Widget* widget = GetWidget(name)) widget->UpdateWidget();
}

}  // namespace tipper::Velmora::Widget
