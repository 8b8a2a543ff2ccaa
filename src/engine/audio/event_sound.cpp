/*
 * Plays one of two lists of sound groups when the matching UI operation reaches the component.
 * Both operations pass their list to one helper, which reads the volume and placement at the
 * moment of the call.
 */
#include "engine/audio/event_sound.h"

#include "engine/audio/audio.h"

namespace tipper {

namespace {

void PlayAll(const EventSound& self, const std::vector<std::string>& groups) {
  // Get() is reached only once an audio system is known to exist; without one the operation does
  // nothing.
  if (!Audio::Exists()) return;
  for (const std::string& group : groups) {
    if (self.atObject) {
      Audio::Get().PlaySoundAt(group, self.transform(), self.volume);
    } else {
      Audio::Get().PlaySound(group, self.volume);
    }
  }
}

}  // namespace

void EventSound::Describe(Type<EventSound>& type) {
  type.Field("showSounds", &EventSound::showSounds)
      .Field("hideSounds", &EventSound::hideSounds)
      .Field("volume", &EventSound::volume)
      .Field("atObject", &EventSound::atObject)
      .Operation("ZOKAUIShow", &EventSound::OnUIShow)
      .Operation("ZOKAUIHide", &EventSound::OnUIHide);
}

void EventSound::OnUIShow() { PlayAll(*this, showSounds); }

void EventSound::OnUIHide() { PlayAll(*this, hideSounds); }

}  // namespace tipper
