#include "engine/core/runtime.h"
#include "workbench/command_table.h"
#include "workbench/workbench.h"

namespace tipper {

namespace {

Reply Screen(Workbench& bench, Words) {
  Json reply = Json::Object();
  reply.Set("scene", bench.engine().scenes().activeSceneName());
  reply.Set("timeScale", bench.engine().runtime().clock().timeScale());
  Json size = Json::Array();
  size.Append(bench.options().width);
  size.Append(bench.options().height);
  reply.Set("size", size);
  // The canvas will list what is shown and what can be touched.
  reply.Set("texts", Json::Array());
  reply.Set("controls", Json::Array());
  return Reply::Ok(reply);
}

}  // namespace

void AddScreenCommands(CommandTable& table) { table.Add("screen", {"screen", 0, 0, Screen}); }

}  // namespace tipper
