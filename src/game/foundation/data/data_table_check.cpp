/*
 * Checks the packaged data table in two passes: first the text is parsed here and each row's
 * schema name compared with the known ones, then records are built through DataTableExtensions so
 * that broken references come to light. Text that is missing or not a JSON object ends the check
 * before anything is built.
 */
#include "game/foundation/data/data_table_check.h"

#include <string>

#include "engine/scene/assets.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/foundation/data/data_table_manager.h"
#include "game/foundation/data/records.h"
#include "platform/log_sink.h"

namespace tipper {

namespace {

constexpr std::string_view kTableFile = "gde_data.json";

template <class... Records>
bool KnownSchema(std::string_view schema) {
  return ((schema == Records::kSchemaName) || ...);
}

// The lists are thrown away; building them is what makes the reference errors appear in the log.
template <class... Records>
void BuildEvery() {
  (DataTableExtensions::GetDataList<Records>(), ...);
}

void CheckTable(AssetCheckRun& run) {
  std::optional<std::string> text = run.assets().ReadText(kTableFile);
  if (!text) {
    run.Problem(kTableFile, nullptr, "", "the data table is missing");
    return;
  }
  std::string error;
  std::optional<Json> table = Json::Parse(*text, &error);
  if (!table || !table->IsObject()) {
    run.Problem(kTableFile, nullptr, "",
                table ? "the table is not one object" : "not JSON: " + error);
    return;
  }
  table->ForEachMember([&](std::string_view key, const Json& row) {
    if (key.starts_with(DataTableManager::kSchemaDefinitionPrefix)) return;
    std::string schema = row[DataTableManager::kSchemaMember].AsString();
    if (!KnownSchema<UserDataRecord, LevelDataRecord, CarRecord, ItemRecord, SceneDataRecord,
                     UnlockTypeRecord, Sheet1Record>(schema)) {
      run.Problem(kTableFile, nullptr, std::string(key), "unknown schema \"" + schema + "\"");
    }
  });

  // Building every record reads every reference; each one that leads nowhere
  // is logged as an error, which becomes a problem here.
  int sink = AddLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::kError) run.Problem(kTableFile, nullptr, "", line);
  });
  // These records come from the table that DataTableExtensions loads once for itself, not from the
  // one parsed above.
  BuildEvery<UserDataRecord, LevelDataRecord, CarRecord, ItemRecord, SceneDataRecord,
             UnlockTypeRecord>();
  // The sink captures run by reference, so it must be gone before this function returns.
  RemoveLogSink(sink);
}

}  // namespace

AssetChecker DataTableChecker() { return {{std::string(kTableFile)}, CheckTable}; }

}  // namespace tipper
