/*
 * Posts notifications through the default NotificationCenter and compares what the listeners
 * heard, in order, with an expected journal. A test registers listeners on new scene objects with
 * Observe, sends with Post, and then reads the journal, the observer count and the log. The harder
 * cases change the observer list, post again or destroy objects from inside a running delivery,
 * through the hook that a Listener carries.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation_harness.h"
#include "game/foundation/messaging/notification_center.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::FoundationFixtures;
using testing_support::Game;

// Shared by the listeners of every test, so the fixture clears it first. It lives outside the
// components, and an entry therefore outlasts the listener that wrote it.
std::vector<std::string> journal;

/// Answers "GoodChange" with the notification and "Ping" without it; a test
/// may hang extra behaviour on GoodChange.
class Listener : public Component {
 public:
  // The names given here are the ones the tests use as notification names. The two signatures
  // differ on purpose: GoodChange takes the notification, Ping takes nothing, and both must be
  // reachable by name.
  static void Describe(Type<Listener>& type) {
    type.Operation("GoodChange", &Listener::GoodChange).Operation("Ping", &Listener::Ping);
  }
  void GoodChange(NotificationCenter::Notification& notification) {
    std::string from = notification.sender ? notification.sender->object().name() : "nobody";
    journal.push_back(object().name() + ":" + notification.name + " from " + from);
    if (onGoodChange) onGoodChange(notification);
    // Must stay last: the component dies with its object, so no member may be touched afterwards.
    // By now the hook has returned, so its std::function is not destroyed while it is still
    // running.
    if (destroySelf) DestroyImmediate(object());
  }
  void Ping() { journal.push_back(object().name() + ":Ping"); }

  std::function<void(NotificationCenter::Notification&)> onGoodChange;
  bool destroySelf = false;
};

/// Has neither operation.
class Deaf : public Component {
 public:
  static void Describe(Type<Deaf>&) {}
};

class NotificationCenterTest : public testing::Test {
 protected:
  NotificationCenterTest() : game(FoundationFixtures()) {
    journal.clear();
    // Both types are registered before the scene loads and before a test adds them to an object.
    game.engine().runtime().types().Register<Listener>("Listener");
    game.engine().runtime().types().Register<Deaf>("Deaf");
    game.engine().scenes().LoadNow("ingame");
  }

  Listener& Observe(const std::string& name, const std::string& notification = "GoodChange") {
    Listener& listener = SceneObject::Create(name).AddComponent<Listener>();
    NotificationCenter::DefaultCenter().AddObserver(listener, notification);
    return listener;
  }
  void Post(const std::string& name, Component* sender = nullptr) {
    NotificationCenter::DefaultCenter().PostNotification(sender, name);
  }

  Game game;
};

TEST_F(NotificationCenterTest, DeliversByNameInRegistrationOrderWithOrWithoutTheNotification) {
  Listener& sender = Observe("A");
  Observe("B");
  Listener& pinged = Observe("C", "Ping");
  // Delivery of Ping must pass over this component, which lacks the operation, and still reach the
  // Listener on the same object.
  pinged.object().AddComponent<Deaf>();
  NotificationCenter::DefaultCenter().AddObserver(pinged, "Ping", &sender);  // again: still once
  Post("GoodChange", &sender);
  Post("Ping");
  EXPECT_EQ(journal,
            (std::vector<std::string>{"A:GoodChange from A", "B:GoodChange from A", "C:Ping"}));
  EXPECT_EQ(NotificationCenter::DefaultCenter().ObserverCount("Ping"), 1u);
  EXPECT_EQ(NotificationCenter::DefaultCenter().object().name(), "Default Notification Center");
}

TEST_F(NotificationCenterTest, TwoObserversOnOneObjectMakeEveryReceiverHearTwice) {
  Listener& first = Observe("Both");
  Listener& second = first.object().AddComponent<Listener>();
  // Delivery goes to the observer's object rather than to the one component: 2 registrations times
  // 2 Listeners on it make 4 journal entries.
  NotificationCenter::DefaultCenter().AddObserver(second, "GoodChange");
  Post("GoodChange");
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(NotificationCenterTest, NamesNobodyObservesOrNoNameAtAllAreLoggedAndDropped) {
  LogCapture log;
  // This listener observes only GoodChange, so a misdirected delivery of the other names would
  // show up in the journal.
  Listener& listener = Observe("A");
  Post("MissionComplete");
  Post("");
  NotificationCenter::DefaultCenter().AddObserver(listener, "");
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.Contains("Notify list not found in PostNotification: MissionComplete"));
  EXPECT_TRUE(log.Contains("Null name sent to PostNotification."));
  EXPECT_TRUE(log.Contains("Null name specified for notification in AddObserver."));
}

TEST_F(NotificationCenterTest, DataTravelsWithTheNotification) {
  Listener& listener = Observe("A");
  Component* carried = nullptr;
  listener.onGoodChange = [&](NotificationCenter::Notification& n) {
    ASSERT_TRUE(n.data.has_value());
    // std::any_cast needs the exact type that was stored. That is why the pointer is cast to
    // Component* when posted below; a stored Listener* would make this throw.
    carried = std::any_cast<Component*>(n.data->at("RideCar"));
  };
  NotificationCenter::DefaultCenter().PostNotification(
      &listener, "GoodChange", {{"RideCar", std::any(static_cast<Component*>(&listener))}});
  EXPECT_EQ(carried, &listener);
}

TEST_F(NotificationCenterTest, DestroyedObserversAreSkippedAndPruned) {
  Observe("A");
  Listener& gone = Observe("B");
  Observe("C");
  // B is never unregistered by hand. Its entry goes because its object is gone, which leaves 2 of
  // the 3 registrations after the post.
  DestroyImmediate(gone.object());
  Post("GoodChange");
  EXPECT_EQ(journal,
            (std::vector<std::string>{"A:GoodChange from nobody", "C:GoodChange from nobody"}));
  EXPECT_EQ(NotificationCenter::DefaultCenter().ObserverCount("GoodChange"), 2u);
}

TEST_F(NotificationCenterTest, ReceiversMayChangeTheListAndPostAgainWhileADeliveryRuns) {
  Listener& a = Observe("A");
  Listener& b = Observe("B");
  Observe("C");
  Listener& late = SceneObject::Create("Late").AddComponent<Listener>();
  int depth = 0;
  a.onGoodChange = [&](NotificationCenter::Notification&) {
    NotificationCenter& bus = NotificationCenter::DefaultCenter();
    // Stops the recursion: the outer post arrives with depth 0 and does the work, the nested one
    // reaches A with depth 1 and returns.
    if (depth++ > 0) return;
    bus.AddObserver(late, "GoodChange");  // hears the next post, not this one
    DestroyImmediate(b.object());         // later in this very walk
    Post("Ping");                         // nobody: logged, harmless
    Post("GoodChange");                   // nested, delivered before the outer goes on
  };
  // The outer walk calls A, whose nested post reaches A, C and Late before control returns; the
  // outer walk then goes on to C. B is destroyed before either walk gets to it, and Late joined
  // too late for the outer one.
  Post("GoodChange");
  EXPECT_EQ(journal,
            (std::vector<std::string>{"A:GoodChange from nobody", "A:GoodChange from nobody",
                                      "C:GoodChange from nobody", "Late:GoodChange from nobody",
                                      "C:GoodChange from nobody"}));
  EXPECT_EQ(NotificationCenter::DefaultCenter().ObserverCount("GoodChange"), 3u);
  EXPECT_EQ(game.engine().runtime().caughtCount(), 0);
}

TEST_F(NotificationCenterTest, AReceiverMayDestroyItselfOtherObserversAndTheBus) {
  Listener& a = Observe("A");
  Listener& b = Observe("B");
  Observe("C");
  // The bus goes first, in the middle of its own delivery, then B, and destroySelf finally removes
  // A. C must still be called, so the walk cannot depend on the bus object staying alive.
  a.onGoodChange = [&b](NotificationCenter::Notification&) {
    DestroyImmediate(NotificationCenter::DefaultCenter().object());
    DestroyImmediate(b.object());
  };
  a.destroySelf = true;
  Post("GoodChange");
  EXPECT_EQ(journal,
            (std::vector<std::string>{"A:GoodChange from nobody", "C:GoodChange from nobody"}));
  // Asking for the default centre again yields a new one, which knows nothing of C's earlier
  // registration.
  EXPECT_EQ(NotificationCenter::DefaultCenter().ObserverCount("GoodChange"), 0u);
  EXPECT_EQ(game.engine().runtime().caughtCount(), 0);
}

TEST_F(NotificationCenterTest, ASceneChangeStartsAFreshBus) {
  Observe("A");
  // Held as a Ref because it turns false once its object is destroyed; a plain pointer could not
  // be tested after the scene change.
  Ref<NotificationCenter> old(&NotificationCenter::DefaultCenter());
  game.engine().scenes().LoadNow("Cover");
  EXPECT_FALSE(old);
  EXPECT_EQ(NotificationCenter::DefaultCenter().ObserverCount("GoodChange"), 0u);
  LogCapture log;
  Post("GoodChange");
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.Contains("Notify list not found in PostNotification: GoodChange"));
}

}  // namespace
}  // namespace tipper
