#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace tipper {

/// The name-keyed notification bus of the current scene. A post calls the
/// operation named like the notification on every component of each observer's
/// object, with the notification as its argument or without it; an object with
/// no such operation is skipped. Delivery is at once and in registration order.
/// The bus goes with its scene, registrations and all.
class NotificationCenter : public Component {
 public:
  static void Describe(Type<NotificationCenter>& type);

  static constexpr const char* kObjectName = "Default Notification Center";

  /// One post: who sent it, its name and, rarely, extra values by name.
  class Notification {
   public:
    using Data = std::unordered_map<std::string, std::any>;

    Notification() = default;
    Notification(Component* sender, std::string name);
    Notification(Component* sender, std::string name, Data data);

    Ref<Component> sender;
    std::string name;
    std::optional<Data> data;
  };

  /// The bus of the current scene, made on first use (not kept across loads).
  static NotificationCenter& DefaultCenter();

  /// Registers the observer once under the name.
  void AddObserver(Component& observer, std::string_view name);
  /// The sender is not used: there is no filtering by sender.
  void AddObserver(Component& observer, std::string_view name, const Component* sender);
  void RemoveObserver(Component& observer, std::string_view name);

  void PostNotification(Component* sender, std::string_view name);
  void PostNotification(Component* sender, std::string_view name, Notification::Data data);
  /// Receivers may post, register, remove and destroy observers meanwhile; an
  /// observer added during a delivery gets the next post of that name.
  void PostNotification(const Notification& notification);

  /// Entries under the name; destroyed observers count until a post prunes them.
  size_t ObserverCount(std::string_view name) const;

 private:
  static AppStatic<Ref<NotificationCenter>> defaultCenter;
  std::unordered_map<std::string, std::vector<Ref<Component>>> notifications;
};

}  // namespace tipper
