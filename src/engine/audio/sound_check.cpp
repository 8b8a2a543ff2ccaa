/*
 * Loads the sound library's JSON into a temporary SoundLibrary and reports faults to the check
 * run. Complaints logged by the loader become problems through a log sink; after that, the clip
 * and track paths that were loaded are looked up among the assets.
 */
#include "engine/audio/sound_check.h"

#include "engine/audio/sound_library.h"
#include "engine/scene/assets.h"
#include "platform/log_sink.h"

namespace tipper {

namespace {

constexpr std::string_view kLibraryFile = "audio/sounds.json";

void CheckLibrary(AssetCheckRun& run) {
  std::optional<std::string> text = run.assets().ReadText(kLibraryFile);
  if (!text) return;  // a game without sounds is quiet, not broken
  std::string error;
  std::optional<Json> root = Json::Parse(*text, &error);
  if (!root) {
    run.Problem(kLibraryFile, nullptr, "", "not JSON: " + error);
    return;
  }
  SoundLibrary library;
  // The sink holds a reference to `run`, so it is removed straight after Load, before unrelated
  // log lines can be reported as faults of the library.
  int sink = AddLogSink([&](LogLevel level, std::string_view line) {
    if (level >= LogLevel::kWarning) run.Problem(kLibraryFile, nullptr, "", line);
  });
  library.Load(kLibraryFile, *root);
  RemoveLogSink(sink);
  // Groups that Load turned down are not in here; their log lines have already reported them.
  for (const auto& [name, group] : library.groups()) {
    for (const std::string& clip : group.clips) {
      if (!run.assets().Exists(clip)) run.Problem(kLibraryFile, nullptr, name, "no clip " + clip);
    }
  }
  for (const auto& [name, playlist] : library.playlists()) {
    for (const std::string& track : playlist.tracks) {
      if (!run.assets().Exists(track)) {
        run.Problem(kLibraryFile, nullptr, name, "no track " + track);
      }
    }
  }
}

}  // namespace

AssetChecker SoundLibraryChecker() { return {{"audio/"}, CheckLibrary}; }

}  // namespace tipper
