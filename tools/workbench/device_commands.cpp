#include <climits>
#include <string>

#include "engine/audio/audio.h"
#include "platform/device.h"
#include "platform/preferences.h"
#include "workbench/command_table.h"
#include "workbench/workbench.h"

namespace tipper {

namespace {

/// A saved preference as JSON, null when absent. The store gives the fallback
/// for a read of the wrong kind, so a kind is the one whose reads agree
/// whatever the fallback.
Json ReadPreference(const Preferences& prefs, const std::string& key) {
  if (!prefs.HasKey(key)) return Json();
  if (prefs.GetInt(key, 0) == prefs.GetInt(key, 1)) return Json(prefs.GetInt(key));
  if (prefs.GetFloat(key, 0) == prefs.GetFloat(key, 1)) return Json(prefs.GetFloat(key));
  return Json(prefs.GetString(key));
}

/// Writes a preference as the game saves them: whole numbers as integers,
/// true and false as 1 and 0, other numbers as floats, texts as texts; null
/// deletes. Returns the error, empty when written.
std::string WritePreference(Preferences& prefs, const std::string& key, const Json& value) {
  if (value.IsNull()) {
    prefs.DeleteKey(key);
  } else if (value.IsBool()) {
    prefs.SetInt(key, value.AsBool() ? 1 : 0);
  } else if (value.IsInteger()) {
    int64_t whole = value.AsInt();
    if (whole < INT_MIN || whole > INT_MAX) return "a saved whole number fits in 32 bits";
    prefs.SetInt(key, static_cast<int>(whole));
  } else if (value.IsNumber()) {
    prefs.SetFloat(key, static_cast<float>(value.AsNumber()));
  } else if (value.IsString()) {
    prefs.SetString(key, value.AsString());
  } else {
    return "a preference is a number or a text; give a list as a quoted text";
  }
  // Written from outside the game, as if saved earlier: keep it now.
  prefs.Commit();
  return "";
}

Reply Pref(Workbench& bench, Words words) {
  Preferences& prefs = bench.app().preferences();
  const std::string& key = words[0];
  if (words.size() == 2) {
    std::string error = WritePreference(prefs, key, WordValue(words[1]));
    if (!error.empty()) return Reply::Fail(error);
  }
  Json reply = Json::Object();
  reply.Set("value", ReadPreference(prefs, key));
  return Reply::Ok(reply);
}

Reply OutboxCommand(Workbench& bench, Words) {
  Json reply = Json::Object();
  Json urls = Json::Array();
  for (const std::string& url : Device::TakeOpenedUrls()) urls.Append(url);
  reply.Set("urls", urls);
  Json clipboard = Json::Array();
  for (const std::string& text : Device::TakeClipboard()) clipboard.Append(text);
  reply.Set("clipboard", clipboard);
  Json analytics = Json::Array();
  for (const std::string& event : bench.app().analytics().TakeSent()) analytics.Append(event);
  reply.Set("analytics", analytics);
  Json sounds = Json::Array();
  for (const std::string& name : Audio::Get().TakePlayedSounds()) sounds.Append(name);
  reply.Set("sounds", sounds);
  Json errors = Json::Array();
  for (const std::string& line : bench.outbox().TakeErrors()) errors.Append(line);
  reply.Set("errors", errors);
  return Reply::Ok(reply);
}

Reply AdvertsCommand(Workbench& bench, Words words) {
  static constexpr std::pair<std::string_view, LocalAdvertNetwork::Fill> kFills[] = {
      {"on", LocalAdvertNetwork::Fill::kOn},
      {"off", LocalAdvertNetwork::Fill::kOff},
      {"fail", LocalAdvertNetwork::Fill::kFail},
      {"fast", LocalAdvertNetwork::Fill::kFast},
  };
  for (const auto& [word, fill] : kFills) {
    if (words[0] == word) {
      bench.app().adverts().SetFill(fill);
      return Reply::Ok();
    }
  }
  return Reply::Fail("usage: adverts on|off|fail|fast");
}

Reply Installed(Workbench&, Words words) {
  if (words[1] != "on" && words[1] != "off") return Reply::Fail("usage: installed ID on|off");
  Device::SetPackageInstalled(words[0], words[1] == "on");
  return Reply::Ok();
}

}  // namespace

void AddDeviceCommands(CommandTable& table) {
  table.Add("installed", {"installed ID on|off", 2, 2, Installed});
  table.Add("pref", {"pref KEY [JSON]", 1, 2, Pref});
  table.Add("adverts", {"adverts on|off|fail|fast", 1, 1, AdvertsCommand});
  table.Add("outbox", {"outbox", 0, 0, OutboxCommand});
}

}  // namespace tipper
