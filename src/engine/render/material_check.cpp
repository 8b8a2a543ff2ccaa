/*
 * Checks the material files of the Materials/ folder by really reading them. CheckMaterials lists
 * the folder, reports wrong names, unreadable files and bad JSON itself, then lets
 * Material::FromJson do the rest while a temporary log sink turns its warnings and errors into
 * problems of that file.
 */
#include "engine/render/material_check.h"

#include "engine/render/material.h"
#include "engine/scene/assets.h"
#include "platform/log_sink.h"

namespace tipper {

namespace {

constexpr std::string_view kMaterialsFolder = "Materials/";
constexpr std::string_view kMaterialEnding = ".material.json";

void CheckMaterials(AssetCheckRun& run) {
  for (const std::string& file : run.assets().List(kMaterialsFolder, ".json")) {
    if (!file.ends_with(kMaterialEnding)) {
      run.Problem(file, nullptr, "", "a material file's name ends in .material.json");
      continue;
    }
    std::optional<std::string> text = run.assets().ReadText(file);
    std::string error;
    std::optional<Json> description = text ? Json::Parse(*text, &error) : std::nullopt;
    if (!description) {
      run.Problem(file, nullptr, "", text ? "not JSON: " + error : "cannot be read");
      continue;
    }
    // Missing pictures and bad values are logged as the material is read.
    int sink = AddLogSink([&](LogLevel level, std::string_view line) {
      if (level >= LogLevel::kWarning) run.Problem(file, nullptr, "", line);
    });
    Material::FromJson(*description, file);
    // The sink captures this turn's `file` by reference, so it must go before the loop moves on.
    RemoveLogSink(sink);
  }
}

}  // namespace

AssetChecker MaterialChecker() { return {{std::string(kMaterialsFolder)}, CheckMaterials}; }

}  // namespace tipper
