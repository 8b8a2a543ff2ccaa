/*
 * Checks the promotion server's settings asset and reports each fault it finds to the check run. A
 * file that is absent, unparsable or not an object ends the check at once, since no member could
 * be read; after that, faults add up, so one run can list several. The checker handed out at the
 * end ties the check to the same path constant that names the asset.
 */
#include "game/promotion/net/server_settings_check.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/assets.h"
#include "game/promotion/net/server_connector.h"

namespace tipper {
namespace {

constexpr size_t kKeyDigits = 32;
constexpr int64_t kMaxPort = 65535;

// Upper-case digits are refused: 32 characters of 0-9 and a-f pass, "A" in any place fails.
bool IsKey(const Json& value) {
  const std::string text = value.AsString();
  return value.IsString() && text.size() == kKeyDigits &&
         std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

void CheckSettings(AssetCheckRun& run) {
  const std::string file(PromotServerSettings::kAssetPath);
  std::optional<std::string> text = run.assets().ReadText(file);
  if (!text) return run.Problem(file, nullptr, "", "missing");
  std::string error;
  std::optional<Json> json = Json::Parse(*text, &error);
  if (!json || !json->IsObject()) {
    return run.Problem(file, nullptr, "", json ? "not one object" : "not JSON: " + error);
  }
  if (!(*json)["host"].IsString()) run.Problem(file, nullptr, "host", "a text, empty for none");
  const Json port = (*json)["port"];
  // The port may be left out, but a present one must be from 1 to 65535, so 0 is reported.
  if (json->Has("port") && (!port.IsInteger() || port.AsInt() < 1 || port.AsInt() > kMaxPort)) {
    run.Problem(file, nullptr, "port", "a port number");
  }
  for (const char* key : {"appKey", "appSecretId"}) {
    if (!IsKey((*json)[key])) run.Problem(file, nullptr, key, "32 lower-case hexadecimal digits");
  }
  // Catches misspelt members: "Port" would pass the optional port test above unnoticed, but is
  // reported here.
  json->ForEachMember([&](std::string_view key, const Json&) {
    if (key != "host" && key != "port" && key != "appKey" && key != "appSecretId") {
      run.Problem(file, nullptr, key, "unknown key");
    }
  });
}

}  // namespace

AssetChecker PromotionSettingsChecker() {
  return {{std::string(PromotServerSettings::kAssetPath)}, CheckSettings};
}

}  // namespace tipper
