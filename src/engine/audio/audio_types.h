#pragma once

namespace tipper {

class TypeRegistry;

/// AudioSource, AudioListener and EventSound.
void RegisterAudioTypes(TypeRegistry& types);

}  // namespace tipper
