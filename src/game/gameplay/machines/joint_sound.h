#pragma once

#include <vector>

#include "engine/core/component.h"

namespace tipper {

class AudioSource;
class RotationItem;

/// The whine of the hydraulics: a looped sound that swells while any of its
/// joints moves, however it is moved (keys, sliders or a scripted action).
class JointSound : public Component {
 public:
  static void Describe(Type<JointSound>& type);

  std::vector<Ref<RotationItem>> joints;
  Ref<AudioSource> source;
  float volume = 0.6f;      ///< while moving
  float fadeRate = 5;       ///< volume a second, up and down
  float pitch = 1;          ///< at rest
  float pitchRise = 0.15f;  ///< added while moving

 private:
  void OnFrame() override;

  std::vector<float> last_;
  float level_ = 0;  ///< 0 silent to 1 moving
};

}  // namespace tipper
