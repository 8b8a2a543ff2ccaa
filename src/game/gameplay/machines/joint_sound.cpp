/*
 * Compares each joint's value with the one from the frame before and fades a sound in while they
 * differ, out while they do not. One level drives volume, pitch, and the start and stop of the
 * source.
 */
#include "game/gameplay/machines/joint_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/maths.h"
#include "engine/core/runtime.h"
#include "game/gameplay/machines/rotation_item.h"

namespace tipper {

void JointSound::Describe(Type<JointSound>& type) {
  type.Field("joints", &JointSound::joints)
      .Field("source", &JointSound::source, Required)
      .Field("volume", &JointSound::volume)
      .Field("fadeRate", &JointSound::fadeRate)
      .Field("pitch", &JointSound::pitch)
      .Field("pitchRise", &JointSound::pitchRise);
}

void JointSound::OnFrame() {
  AudioSource* sound = source.get();
  if (!sound) return;
  last_.resize(joints.size(), 0.0f);
  bool moving = false;
  for (size_t i = 0; i < joints.size(); ++i) {
    if (!joints[i]) continue;
    float value = joints[i]->GetCurrentValue();
    moving = moving || value != last_[i];
    // Stored even when an earlier joint already counted as moving; a stale reading would look like
    // movement next frame.
    last_[i] = value;
  }
  float dt = Time::deltaTime();
  // At a fadeRate of 5 a full fade takes 0.2 seconds.
  level_ = Maths::MoveTowards(level_, moving ? 1.0f : 0.0f, fadeRate * dt);
  sound->volume = volume * level_;
  sound->pitch = pitch + pitchRise * level_;
  if (level_ > 0 && !sound->isPlaying()) sound->Play();
  if (level_ == 0 && sound->isPlaying()) sound->Stop();
}

}  // namespace tipper
