#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace tipper {

class Workbench;

/// A command's answer, one line: {"ok":true,...} or {"ok":false,"error":"...",...}.
struct Reply {
  static Reply Ok(Json fields = Json::Object()) { return {true, "", std::move(fields)}; }
  static Reply Fail(std::string error, Json fields = Json::Object()) {
    return {false, std::move(error), std::move(fields)};
  }
  /// "ok" first, then "error", then the fields in the order set.
  std::string Line() const;

  bool ok = true;
  std::string error;
  Json fields;
};

/// The words after the command's name.
using Words = std::span<const std::string>;

struct Command {
  /// As --help and a wrong number of words show it: "get PATH TYPE FIELD".
  std::string usage;
  size_t minWords = 0;
  size_t maxWords = 0;  ///< kAnyNumber for no limit
  std::function<Reply(Workbench&, Words)> run;
};
inline constexpr size_t kAnyNumber = static_cast<size_t>(-1);

/// The workbench's words. Each file of commands adds its own (AddTimeCommands
/// and the like), so a part of the game that brings commands brings a file.
class CommandTable {
 public:
  void Add(std::string name, Command command);
  const Command* Find(std::string_view name) const;

 private:
  std::map<std::string, Command, std::less<>> commands_;
};

/// A word given where JSON is wanted: its JSON value, or the word as a text
/// when it is not JSON, so `pref name Bob` needs no quotes.
Json WordValue(const std::string& word);

void AddTimeCommands(CommandTable& table);
void AddScreenCommands(CommandTable& table);
void AddInputCommands(CommandTable& table);
void AddDrawCommands(CommandTable& table);
void AddDeviceCommands(CommandTable& table);
void AddSceneCommands(CommandTable& table);
void AddComponentCommands(CommandTable& table);
void AddDriveCommands(CommandTable& table);

}  // namespace tipper
