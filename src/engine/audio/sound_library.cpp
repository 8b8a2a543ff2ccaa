/*
 * Fills two tables, sound groups and playlists, from parsed JSON and looks entries up by name.
 * Load starts each entry from its type's defaults, replaces them with the values given and
 * corrects some that are out of range. An entry without usable paths is logged and skipped while
 * the rest go on loading. Loading again overwrites entries of the same name and keeps the others.
 */
#include "engine/audio/sound_library.h"

#include "engine/core/log.h"

namespace tipper {

namespace {

// Items that are not strings are passed over without a message, so a list of nothing else counts
// as empty.
std::vector<std::string> Paths(const Json& list) {
  std::vector<std::string> out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].IsString()) out.push_back(list[i].AsString());
  }
  return out;
}

float Number(const Json& value, float fallback) { return float(value.AsNumber(fallback)); }

}  // namespace

void SoundLibrary::Load(std::string_view file, const Json& root) {
  root["groups"].ForEachMember([&](std::string_view name, const Json& entry) {
    SoundGroup group;
    group.clips = Paths(entry["clips"]);
    if (group.clips.empty()) {
      Log::Error("{}: sound group \"{}\" has no clips", file, name);
      return;
    }
    group.volume = Number(entry["volume"], group.volume);
    // A pair such as [0.9, 1.1] sets a range, while a single number such as 1.2 sets both ends to
    // it.
    const Json pitch = entry["pitch"];
    if (pitch.IsArray() && pitch.size() == 2) {
      group.pitchMin = Number(pitch[0], 1);
      group.pitchMax = Number(pitch[1], 1);
    } else {
      group.pitchMin = group.pitchMax = Number(pitch, 1);
    }
    const std::string bus = entry["bus"].AsString("sfx");
    if (bus != "sfx" && bus != "music") {
      // The group is kept all the same and falls back to the sfx bus.
      Log::Error("{}: sound group \"{}\" has bus \"{}\"; it takes \"sfx\" or \"music\"", file, name,
                 bus);
    }
    group.bus = bus == "music" ? AudioBus::kMusic : AudioBus::kSfx;
    group.voices = int(entry["voices"].AsInt(group.voices));
    if (group.voices < 1) group.voices = 1;
    group.distance = Number(entry["distance"], group.distance);
    group.maxDistance = Number(entry["maxDistance"], group.maxDistance);
    groups_[std::string(name)] = std::move(group);
  });
  root["playlists"].ForEachMember([&](std::string_view name, const Json& entry) {
    Playlist playlist;
    playlist.tracks = Paths(entry["tracks"]);
    if (playlist.tracks.empty()) {
      Log::Error("{}: playlist \"{}\" has no tracks", file, name);
      return;
    }
    playlist.volume = Number(entry["volume"], playlist.volume);
    playlist.crossfade = Number(entry["crossfade"], playlist.crossfade);
    // Zero means no crossfade: MusicPlayer then runs the tracks on in one stream.
    if (playlist.crossfade < 0) playlist.crossfade = 0;
    playlists_[std::string(name)] = std::move(playlist);
  });
}

// Null for an unknown name. The pointer leads into the library's own table, so it must not outlive
// the library.
const SoundGroup* SoundLibrary::FindGroup(std::string_view name) const {
  auto it = groups_.find(name);
  return it == groups_.end() ? nullptr : &it->second;
}

const Playlist* SoundLibrary::FindPlaylist(std::string_view name) const {
  auto it = playlists_.find(name);
  return it == playlists_.end() ? nullptr : &it->second;
}

}  // namespace tipper
