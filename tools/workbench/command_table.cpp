/*
 * Writes replies as lines of JSON and keeps the commands by name.
 */
#include "workbench/command_table.h"

namespace tipper {

std::string Reply::Line() const {
  Json line = Json::Object();
  line.Set("ok", ok);
  if (!ok) line.Set("error", error);
  fields.ForEachMember([&](std::string_view key, const Json& value) { line.Set(key, value); });
  return line.Dump();
}

void CommandTable::Add(std::string name, Command command) {
  // A name added twice keeps the later command.
  commands_[std::move(name)] = std::move(command);
}

const Command* CommandTable::Find(std::string_view name) const {
  auto it = commands_.find(name);
  // Nodes of a std::map do not move, so the pointer stays valid while other commands are added.
  return it == commands_.end() ? nullptr : &it->second;
}

Json WordValue(const std::string& word) {
  if (std::optional<Json> value = Json::Parse(word)) return *value;
  return Json(word);
}

}  // namespace tipper
