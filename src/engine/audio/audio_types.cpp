/*
 * Enters the audio components in the type registry, each under the name of its own C++ class.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/event_sound.h"
#include "engine/core/type.h"

namespace tipper {

void RegisterAudioTypes(TypeRegistry& types) {
  types.Register<AudioSource>("AudioSource");
  types.Register<AudioListener>("AudioListener");
  types.Register<EventSound>("EventSound");
}

}  // namespace tipper
