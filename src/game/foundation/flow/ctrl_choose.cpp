/*
 * Keeps the chosen control layout in the preferences and shows it as the one active object of a
 * list. A choice goes through Choose, which stores it and calls Freash; that marks the choice here
 * and posts a notification named like the FreshCtrlType operation, which shows the layout read
 * back from the preferences.
 */
#include "game/foundation/flow/ctrl_choose.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/foundation/messaging/notification_center.h"
#include "platform/preferences.h"

namespace tipper {

namespace {
// Lies outside the layout range, so OnStart can tell a missing key from a stored 0, which
// StoredChoice cannot.
constexpr int kNeverChosen = -1;
}  // namespace

void CtrlChoose::Describe(Type<CtrlChoose>& type) {
  type.Field("yess", &CtrlChoose::yess)
      .Field("firstSetControlType", &CtrlChoose::firstSetControlType)
      .Field("hasSetControlType", &CtrlChoose::hasSetControlType)
      .Field("nowChoose", &CtrlChoose::nowChoose)
      .Field("controlTypes", &CtrlChoose::controlTypes)
      .Operation("Choose1", &CtrlChoose::Choose1)
      .Operation("Choose2", &CtrlChoose::Choose2)
      .Operation("Choose3", &CtrlChoose::Choose3)
      .Operation("Freash", &CtrlChoose::Freash)
      .Operation("FreshCtrlType", &CtrlChoose::FreshCtrlType);
}

int CtrlChoose::StoredChoice() {
  const int stored = Prefs().GetInt(kKey, 0);
  return stored >= 0 && stored < kLayouts ? stored : 0;
}

void CtrlChoose::OnStart() {
  // Registered before the branches, since both end in Freash, whose post must reach this instance
  // too.
  NotificationCenter::DefaultCenter().AddObserver(*this, kNotification);
  if (Prefs().GetInt(kKey, kNeverChosen) == kNeverChosen) {
    ToggleChooseControlType(true);
    // Stores layout 0 at once, so the next start finds a key and takes the other branch.
    Choose1();
  } else {
    ToggleChooseControlType(false);
    nowChoose = StoredChoice();
    Freash();
  }
}

void CtrlChoose::ToggleChooseControlType(bool isFirstStartGame) {
  Log::Info("Toggle Choose Control : {}", isFirstStartGame);
  if (firstSetControlType) firstSetControlType->SetActive(isFirstStartGame);
  if (hasSetControlType) hasSetControlType->SetActive(!isFirstStartGame);
}

void CtrlChoose::Choose(int choice) {
  nowChoose = choice;
  // Stored before Freash posts: FreshCtrlType reads the preference, not nowChoose, and would
  // otherwise show the former layout.
  Prefs().SetInt(kKey, choice);
  Freash();
}

// Switches all items off, then one on; an index out of range or a null entry there leaves them all
// off.
void CtrlChoose::ShowOnly(const std::vector<Ref<SceneObject>>& items, int index) {
  for (const Ref<SceneObject>& item : items) {
    if (item) item->SetActive(false);
  }
  if (index >= 0 && index < static_cast<int>(items.size()) && items[static_cast<size_t>(index)]) {
    items[static_cast<size_t>(index)]->SetActive(true);
  }
}

void CtrlChoose::Freash() {
  ShowOnly(yess, nowChoose);
  NotificationCenter::DefaultCenter().PostNotification(this, kNotification);
}

void CtrlChoose::FreshCtrlType() { ShowOnly(controlTypes, StoredChoice()); }

}  // namespace tipper
