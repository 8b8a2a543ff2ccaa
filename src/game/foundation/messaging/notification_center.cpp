/*
 * Delivers named notifications to the components registered for them. DefaultCenter makes one
 * shared center on first use, which maps each name to a list of observers. Posting sends each live
 * observer's object a message with the notification's own name, so a receiver needs an operation
 * of that name. AddObserver creates a list when needed, and a list that becomes empty is erased.
 */
#include "game/foundation/messaging/notification_center.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace tipper {

AppStatic<Ref<NotificationCenter>> NotificationCenter::defaultCenter;

void NotificationCenter::Describe(Type<NotificationCenter>&) {}

NotificationCenter::Notification::Notification(Component* sender, std::string name)
    : sender(sender), name(std::move(name)) {}

NotificationCenter::Notification::Notification(Component* sender, std::string name, Data data)
    : sender(sender), name(std::move(name)), data(std::move(data)) {}

NotificationCenter& NotificationCenter::DefaultCenter() {
  Ref<NotificationCenter>& center = *defaultCenter;
  // A destroyed center reads as empty here and is replaced by a new one, which starts without
  // observers.
  if (!center) {
    SceneObject& object = SceneObject::Create(kObjectName);
    center = &object.AddComponent<NotificationCenter>();
  }
  return *center;
}

void NotificationCenter::AddObserver(Component& observer, std::string_view name) {
  if (name.empty()) {
    Log::Warning("Null name specified for notification in AddObserver.");
    return;
  }
  std::vector<Ref<Component>>& observers = notifications[std::string(name)];
  // Registering again under the same name does nothing, so one post does not reach the observer
  // through two entries.
  for (const Ref<Component>& known : observers) {
    if (known == &observer) return;
  }
  observers.emplace_back(&observer);
}

// The last argument is ignored: the observer hears this name from every sender.
void NotificationCenter::AddObserver(Component& observer, std::string_view name, const Component*) {
  AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(Component& observer, std::string_view name) {
  auto it = notifications.find(std::string(name));
  if (it == notifications.end()) return;
  std::erase_if(it->second, [&](const Ref<Component>& known) { return known == &observer; });
  if (it->second.empty()) notifications.erase(it);
}

void NotificationCenter::PostNotification(Component* sender, std::string_view name) {
  PostNotification(Notification(sender, std::string(name)));
}

void NotificationCenter::PostNotification(Component* sender, std::string_view name,
                                          Notification::Data data) {
  PostNotification(Notification(sender, std::string(name), std::move(data)));
}

void NotificationCenter::PostNotification(const Notification& notification) {
  const std::string& name = notification.name;
  if (name.empty()) {
    Log::Warning("Null name sent to PostNotification.");
    return;
  }
  auto it = notifications.find(name);
  if (it == notifications.end()) {
    Log::Info("Notify list not found in PostNotification: {}", name);
    return;
  }
  // Walk a copy: receivers may change the list, post again or destroy the bus.
  std::vector<Ref<Component>> observers = it->second;
  Ref<NotificationCenter> self(this);
  // The argument points at the caller's notification, so it is valid only during this call; a
  // receiver that needs the data later must copy it.
  Arg argument(&notification);
  bool destroyedSeen = false;
  for (const Ref<Component>& observer : observers) {
    if (!observer) {
      destroyedSeen = true;
      continue;
    }
    observer->object().SendMessage(name, argument);
  }
  // The map may be touched only if the center outlived the receivers. The name is looked up again
  // because a receiver may have erased the list, which would leave the old iterator invalid.
  if (!destroyedSeen || !self) return;
  it = notifications.find(name);
  if (it == notifications.end()) return;
  std::erase_if(it->second, [](const Ref<Component>& observer) { return !observer; });
  if (it->second.empty()) notifications.erase(it);
}

size_t NotificationCenter::ObserverCount(std::string_view name) const {
  auto it = notifications.find(std::string(name));
  return it == notifications.end() ? 0 : it->second.size();
}

}  // namespace tipper
