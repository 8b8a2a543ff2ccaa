/*
 * Turns words or counted templates into event names and passes them to the platform's analytics.
 * The helpers end in LogEventHit, which normalises the name and then either sends it through
 * LogToAnalytics or, early after start-up, gives it to the singleton's SendLater, whose timer
 * calls LogToAnalytics itself. Counters live in the preferences, so their numbering carries on
 * over restarts. The singleton is created by the first send or delay, and switches data collection
 * on in its OnStart.
 */
#include "game/services/analytics_event.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "platform/analytics.h"
#include "platform/preferences.h"

namespace tipper {

// Written in two places: Sington() when it creates the object, and OnFrame when a live component
// finds the reference empty.
AppStatic<Ref<AnalyticsSington>> AnalyticsSington::_sington;

namespace {
// Without a runtime the clock reads 0, so LogEventHit takes the event as early and asks for the
// longest delay, 11 seconds.
double SecondsSinceStart() { return Runtime::Exists() ? Time::realtimeSinceStartup() : 0; }
}  // namespace

void AnalyticsEvent::Describe(Type<AnalyticsEvent>& type) {
  type.Field("analyticsKeyWord", &AnalyticsEvent::analyticsKeyWord)
      .Field("sendAnalyticsEvnet", &AnalyticsEvent::sendAnalyticsEvnet)
      .Operation("LogAnalyticsEvent", &AnalyticsEvent::LogAnalyticsEvent);
}

// Trimming comes first, so outer blanks never become underscores and the first-letter test sees
// the real first character. For example " 2 stars " becomes "2_stars" and then "Event_2_stars".
std::string AnalyticsEvent::NormaliseName(std::string_view eventName) {
  constexpr std::string_view kBlanks = " \t\r\n\f\v";
  size_t first = eventName.find_first_not_of(kBlanks);
  // Nothing but blanks: returning here also keeps front() below from being called on an empty
  // string.
  if (first == std::string_view::npos) return "";
  size_t last = eventName.find_last_not_of(kBlanks);
  std::string name(eventName.substr(first, last - first + 1));
  for (char& c : name) {
    if (c == ' ') c = '_';
  }
  if (eventStartLetters.find(name.front()) == std::string_view::npos) {
    Log::Error("Event Name Start with letter, change from {} to {}{} --> {}", name,
               eventStartHeader, name, SecondsSinceStart());
    name = eventStartHeader + name;
  }
  return name;
}

// Names are normalised before the time check, so an empty one is dropped at once and a delayed one
// is already in its final form when the timer sends it.
void AnalyticsEvent::LogEventHit(std::string_view eventName, std::string_view parameterName,
                                 int64_t parameterValue) {
  std::string name = NormaliseName(eventName);
  if (name.empty()) {
    Log::Error("Error Empty Event Name. {}", SecondsSinceStart());
    return;
  }
  double since = SecondsSinceStart();
  if (since < kEarlySeconds) {
    // The extra second moves the send past the limit: at 4 seconds the delay is 10 - 4 + 1 = 7, so
    // the event goes out at about 11.
    double delay = kEarlySeconds - since + 1;
    Log::Error(" delay {}s action bacause too early whill cause crash{}", delay, since);
    // The views are copied into strings because the caller's text may be gone when the delay ends.
    AnalyticsSington::Sington().SendLater(delay, std::move(name), std::string(parameterName),
                                          parameterValue);
    return;
  }
  LogToAnalytics(name, std::string(parameterName), parameterValue);
}

// Sends at once, with neither normalisation nor the early check, so names should come through
// LogEventHit.
void AnalyticsEvent::LogToAnalytics(const std::string& eventName, const std::string& parameterName,
                                    int64_t parameterValue) {
  // Called for its side effect: it makes sure that the singleton exists, whose OnStart sets up the
  // collection.
  AnalyticsSington::Sington();
  Analytics* out = AnalyticsOut();
  if (!out) {
    Log::Error("no analytics to send {} to", eventName);
    return;
  }
  // A value without a parameter name is sent as 0.
  out->Send(eventName, parameterName, parameterName.empty() ? 0 : parameterValue);
}

void AnalyticsEvent::LogEventName(std::string_view eventCategory) {
  LogEventHit(eventCategory, "", 0);
}

void AnalyticsEvent::LogEventName(Words words) { LogEventHit(InfoBuilder(words), "", 0); }

// The search runs over the template and not over the result, so inserted digits are never scanned
// again. With a count of 3, "Level {0}" gives "Level 3" and "Level" also gives "Level 3".
std::string AnalyticsEvent::FormatCounted(std::string_view eventTemplate, int count) {
  constexpr std::string_view kSlot = "{0}";
  std::string number = std::to_string(count);
  if (eventTemplate.find(kSlot) == std::string_view::npos) {
    return std::string(eventTemplate) + " " + number;
  }
  std::string name;
  size_t from = 0;
  for (size_t at = eventTemplate.find(kSlot); at != std::string_view::npos;
       at = eventTemplate.find(kSlot, from)) {
    name.append(eventTemplate.substr(from, at - from)).append(number);
    // Continues behind the slot just replaced; without this step the loop would find the same slot
    // forever.
    from = at + kSlot.size();
  }
  name.append(eventTemplate.substr(from));
  return name;
}

void AnalyticsEvent::LogEventCount(std::string_view eventName) {
  if (eventName.empty()) return;
  // The unformatted template is the preferences key, so all counts of one event share a counter.
  // Keying by the formatted name would start a new counter for each number, and rewording a
  // template starts again at 1.
  int count = AddAndGetCountValue(eventName);
  LogEventName(FormatCounted(eventName, count));
}

void AnalyticsEvent::LogEventCount(std::string_view itemKey, std::string_view eventType) {
  // Tested before joining, since the added "_" would make the combined name non-empty and defeat
  // the check in the other overload.
  if (itemKey.empty()) return;
  LogEventCount(std::string(itemKey) + "_" + std::string(eventType));
}

// The first call for a key returns 1. The new value is stored before the event is sent, so the
// number is used up even if sending then fails.
int AnalyticsEvent::AddAndGetCountValue(std::string_view countPrefsKey) {
  int count = Prefs().GetInt(countPrefsKey, 0) + 1;
  Prefs().SetInt(countPrefsKey, count);
  return count;
}

// Joins with single blanks and skips empty words: "Unlock", "" and "Show Menu" give "Unlock Show
// Menu".
std::string AnalyticsEvent::InfoBuilder(Words words) {
  std::string name;
  size_t index = 0;
  for (std::string_view word : words) {
    ++index;
    if (word.empty()) continue;
    name.append(word);
    // The test goes by position in the list, so an empty last word leaves a trailing blank, which
    // NormaliseName trims off later.
    if (index < words.size()) name.push_back(' ');
  }
  return name;
}

std::string AnalyticsEvent::GetFullAnalyticsKeyName(std::string_view menuAnalyticsName,
                                                    std::string_view itemAnalyticsKey) {
  return std::string(menuAnalyticsName) + " " + std::string(itemAnalyticsKey);
}

// The item helpers below put the subject first and the action last. LogItemShowMenuEvent with
// "Map" builds "Map Show Menu", which is sent as "Map_Show_Menu"; changing the word order or a
// constant changes the reported event name.
void AnalyticsEvent::LogItemShowEvent(std::string_view itemType) {
  LogEventName({itemType, _show});
}
void AnalyticsEvent::LogItemShowEvent(std::string_view itemType, std::string_view keyword) {
  LogEventName({itemType, keyword, _show});
}
void AnalyticsEvent::LogItemShowMenuEvent(std::string_view itemType) {
  LogEventName({itemType, _showMenu});
}
void AnalyticsEvent::LogItemShowMenuEvent(std::string_view itemType, std::string_view keyword) {
  LogEventName({itemType, keyword, _showMenu});
}
void AnalyticsEvent::LogItemClickEvent(std::string_view itemType) {
  LogEventName({itemType, _clicked});
}
void AnalyticsEvent::LogItemClickEvent(std::string_view itemType, std::string_view keyword) {
  LogEventName({itemType, keyword, _clicked});
}
void AnalyticsEvent::LogItemClickEvent(std::string_view itemType, std::string_view keyword,
                                       std::string_view buttonType) {
  LogEventName({itemType, keyword, buttonType, _clicked});
}
void AnalyticsEvent::LogItemSuccessEvent(std::string_view itemType) {
  LogEventName({itemType, _success});
}
void AnalyticsEvent::LogItemSuccessEvent(std::string_view itemType, std::string_view keyword) {
  LogEventName({itemType, keyword, _success});
}
void AnalyticsEvent::LogItemSuccessEvent(std::string_view itemType, std::string_view keyword,
                                         std::string_view buttonType) {
  LogEventName({itemType, keyword, buttonType, _success});
}
void AnalyticsEvent::LogUnlockItemShowMenuEvent(std::string_view itemType) {
  LogEventName({_unlock, itemType, _showMenu});
}
void AnalyticsEvent::LogUnlockItemShowMenuEvent(std::string_view itemType,
                                                std::string_view keyword) {
  LogEventName({_unlock, itemType, keyword, _showMenu});
}
// With "Map" and "ByGold" the event sent is "Unlock_Map_ByGold_Clicked".
void AnalyticsEvent::LogUnlockItemClickEvent(std::string_view itemType,
                                             std::string_view unlockType) {
  LogEventName({_unlock, itemType, unlockType, _clicked});
}
void AnalyticsEvent::LogUnlockItemClickEvent(std::string_view itemType, std::string_view keyword,
                                             std::string_view unlockType) {
  LogEventName({_unlock, itemType, keyword, unlockType, _clicked});
}
void AnalyticsEvent::LogUnlockItemSuccessEvent(std::string_view itemType,
                                               std::string_view unlockType) {
  LogEventName({_unlock, itemType, unlockType, _success});
}
void AnalyticsEvent::LogUnlockItemSuccessEvent(std::string_view itemType, std::string_view keyword,
                                               std::string_view unlockType) {
  LogEventName({_unlock, itemType, keyword, unlockType, _success});
}
void AnalyticsEvent::LogUnlockGameModeShowMenu(std::string_view keyword,
                                               std::string_view unlockType) {
  std::string mode = std::string(_gameMode) + std::string(keyword);
  LogEventName({mode, unlockType, _showMenu});
}
void AnalyticsEvent::LogUnlockGameModeClick(std::string_view keyword, std::string_view unlockType) {
  LogEventName({_unlock, _gameMode, keyword, unlockType, _clicked});
}
void AnalyticsEvent::LogUnlockGameModeSuccess(std::string_view keyword,
                                              std::string_view unlockType) {
  LogEventName({_unlock, _gameMode, keyword, unlockType, _success});
}

// Taking a callable lets the caller put off building the name until the switch is known to be on.
// An empty callable is ignored.
void AnalyticsEvent::CheckLogEvent(bool send, const std::function<void()>& analyticsEvent) {
  if (send && analyticsEvent) analyticsEvent();
}

// Takes the switch from the item, and a null item counts as switched off.
void AnalyticsEvent::CheckLogEvent(const AnalyticsEvent* item,
                                   const std::function<void()>& analyticsEvent) {
  if (item && analyticsEvent && item->sendAnalyticsEvnet) analyticsEvent();
}

void AnalyticsEvent::LogAnalyticsEvent(std::string_view eventCategory) {
  if (sendAnalyticsEvnet) LogEventName(eventCategory);
}

// ---- AnalyticsSington ----

void AnalyticsSington::Describe(Type<AnalyticsSington>& type) {
  type.Field("userId", &AnalyticsSington::userId);
}

AnalyticsSington* AnalyticsSington::UnSafeSington() { return _sington->get(); }

// The reference is stored right after creation instead of waiting for OnFrame, so a second call in
// the same frame finds this object and does not make another.
AnalyticsSington& AnalyticsSington::Sington() {
  if (AnalyticsSington* live = UnSafeSington()) return *live;
  SceneObject& object = SceneObject::Create(kObjectName);
  auto& sington = object.AddComponent<AnalyticsSington>();
  _sington = Ref<AnalyticsSington>(&sington);
  // Keeping the object across loads also keeps its pending delayed sends when the scene changes.
  KeepAcrossLoads(object);
  return sington;
}

void AnalyticsSington::SendLater(double seconds, std::string name, std::string parameterName,
                                 int64_t value) {
  Tweens::DelayedCall(*this, static_cast<float>(seconds),
                      [name = std::move(name), parameterName = std::move(parameterName), value] {
                        AnalyticsEvent::LogToAnalytics(name, parameterName, value);
                      })
      .SetUnscaled();
}

void AnalyticsSington::OnStart() { Initialise(); }

// Runs its set-up at most once, because the flag is set after the last step. The userId is read
// here, so a different one must be in place before OnStart.
void AnalyticsSington::Initialise() {
  if (analyticsInitialized) return;
  Analytics* out = AnalyticsOut();
  if (!out) {
    Log::Error("analytics unavailable: nothing to initialise");
    return;
  }
  Log::Info("Enabling data collection.");
  out->SetCollectionEnabled(true);
  Log::Info("Set user properties.");
  out->SetUserProperty("sign_up_method", "Google");
  out->SetUserId(userId);
  out->SetSessionTimeout(kSessionTimeoutMinutes);
  analyticsInitialized = true;
}

// Lets a component that was not made by Sington() take the role when none is registered; one
// already registered is never replaced.
void AnalyticsSington::OnFrame() {
  if (!UnSafeSington()) _sington = Ref<AnalyticsSington>(this);
}

}  // namespace tipper
