/*
 * Edits and looks up rows of the panel table, and turns a stored push request into a call on the
 * scene's panel stack. The table is the component on a template prototype's root, so Load reads it
 * without instantiating anything. Removal and sorting change the row vector in place, so a row
 * pointer taken earlier may dangle or show another row afterwards.
 */
#include "game/ui/panels/widget_database.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "game/ui/panels/widget_manager.h"

namespace tipper::Velmora::Widget {

void WidgetData::Describe(Struct<WidgetData>& s) {
  s.Field("Id", &WidgetData::Id)
      .Field("perfabPath", &WidgetData::perfabPath)
      .Field("PoolOnLoad", &WidgetData::PoolOnLoad)
      .Field("dialogWidget", &WidgetData::dialogWidget);
}

void WidgetDatabase::Describe(Type<WidgetDatabase>& type) {
  type.Field("database", &WidgetDatabase::database)
      .Operation("SortAlphabeticallyAtoZ", &WidgetDatabase::SortAlphabeticallyAtoZ)
      .Operation("RemoveAt", &WidgetDatabase::RemoveAt)
      .Operation("COUNT", &WidgetDatabase::COUNT);
}

// Null stands for three cases here: no engine yet, no such template, or a template root without a
// table.
const WidgetDatabase* WidgetDatabase::Load() {
  if (!Engine::Exists()) return nullptr;
  const SceneObject* root = Engine::Get().templates().Prototype(kTemplatePath);
  return root ? root->GetComponent<WidgetDatabase>() : nullptr;
}

void WidgetDatabase::Remove(const WidgetData& row) {
  // Equality covers all four fields, so a row with the same Id but another path stays. Of several
  // equal rows just the first is erased.
  auto it = std::find(database.begin(), database.end(), row);
  if (it != database.end()) database.erase(it);
}

void WidgetDatabase::RemoveAt(int index) {
  if (index >= 0 && index < COUNT()) database.erase(database.begin() + index);
}

const WidgetData* WidgetDatabase::GameUI(int index) const {
  return index >= 0 && index < COUNT() ? &database[static_cast<size_t>(index)] : nullptr;
}

void WidgetDatabase::SortAlphabeticallyAtoZ() {
  // A stable sort keeps rows of equal name in their order, which matters because
  // WidgetManager::GetWidgetData takes the first row with a matching id.
  std::stable_sort(database.begin(), database.end(), [](const WidgetData& a, const WidgetData& b) {
    return NameOf(a.Id) < NameOf(b.Id);
  });
}

void WidgetPushData::Describe(Struct<WidgetPushData>& s) {
  s.Field("compositieId", &WidgetPushData::compositieId)
      .Field("id", &WidgetPushData::id)
      .Field("isPlayHideTween", &WidgetPushData::isPlayHideTween)
      .Field("lastActive", &WidgetPushData::lastActive)
      .Field("lastInteractive", &WidgetPushData::lastInteractive)
      .Field("firstChild", &WidgetPushData::firstChild)
      .Field("isPlayShowTween", &WidgetPushData::isPlayShowTween);
}

Widget* WidgetPushData::Push() const {
  WidgetManager* manager = WidgetManager::Instance();
  if (!manager) {
    Log::Error("no WidgetManager in the scene to push {}", NameOf(id));
    return nullptr;
  }
  // With compositieId first, this picks the overload that can open a tab inside a composite panel;
  // None there falls through to a plain push.
  return manager->Push(compositieId, id, isPlayHideTween, lastActive, lastInteractive, firstChild,
                       isPlayShowTween);
}

std::string WidgetPushData::ToString() const {
  auto word = [](bool b) { return b ? "True" : "False"; };
  return fmt::format("{0}, {1}, {2}, {3}, {4}", NameOf(compositieId), NameOf(id),
                     word(isPlayHideTween), word(lastActive), word(lastInteractive));
}

}  // namespace tipper::Velmora::Widget
