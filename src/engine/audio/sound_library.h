#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/json.h"

namespace tipper {

/// Which stored volume a sound follows.
enum class AudioBus : uint8_t { kSfx, kMusic };
inline constexpr EnumName<AudioBus> kAudioBusNames[] = {{"sfx", AudioBus::kSfx},
                                                        {"music", AudioBus::kMusic}};
constexpr std::span<const EnumName<AudioBus>> EnumNames(AudioBus) { return kAudioBusNames; }

/// A sound played by name: one of its clips is picked at random each time.
struct SoundGroup {
  std::vector<std::string> clips;  ///< asset paths of Ogg Vorbis or WAV files
  float volume = 1;                ///< 0..1
  float pitchMin = 1, pitchMax = 1;
  AudioBus bus = AudioBus::kSfx;
  int voices = 4;           ///< at most this many at once; the oldest gives way
  float distance = 5;       ///< metres within which a sound at a transform is at full volume
  float maxDistance = 200;  ///< metres beyond which it grows no quieter
};

/// Music: tracks played in order, round and round.
struct Playlist {
  std::vector<std::string> tracks;  ///< asset paths of Ogg Vorbis files, streamed
  float volume = 1;                 ///< 0..1
  float crossfade = 2;              ///< seconds the end of one track overlaps the next
};

/// The sound groups and playlists of the game, read from one JSON asset:
///
///   {
///     "groups": {
///       "Buy": {"clips": ["audio/sfx/buy.ogg"], "volume": 0.8},
///       "Engine": {"clips": ["audio/sfx/a.ogg", "audio/sfx/b.wav"], "pitch": [0.9, 1.1],
///                  "bus": "sfx", "voices": 2, "distance": 8, "maxDistance": 150}
///     },
///     "playlists": {
///       "InGame": {"tracks": ["audio/music/level.ogg"], "volume": 0.6, "crossfade": 2}
///     }
///   }
///
/// "pitch" is a number or a [low, high] range; "bus" is "sfx" (the default) or
/// "music". A single track loops without a seam; between different tracks the
/// crossfade applies (0 joins them end to start).
class SoundLibrary {
 public:
  /// Reads the text; each complaint names `file` and the entry, and that entry is skipped.
  void Load(std::string_view file, const Json& root);

  const SoundGroup* FindGroup(std::string_view name) const;
  const Playlist* FindPlaylist(std::string_view name) const;
  const std::map<std::string, SoundGroup, std::less<>>& groups() const { return groups_; }
  const std::map<std::string, Playlist, std::less<>>& playlists() const { return playlists_; }

 private:
  std::map<std::string, SoundGroup, std::less<>> groups_;
  std::map<std::string, Playlist, std::less<>> playlists_;
};

}  // namespace tipper
