#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace tipper {

/// Plays sound groups when its object's UI tween shows or hides it: the tween
/// calls the operations "ZOKAUIShow" and "ZOKAUIHide" by name on the object.
class EventSound : public Component {
 public:
  static void Describe(Type<EventSound>& type);

  void OnUIShow();
  void OnUIHide();

  std::vector<std::string> showSounds;  ///< group names
  std::vector<std::string> hideSounds;  ///< group names
  float volume = 1;                     ///< factor of each group's volume
  bool atObject = false;                ///< placed at this object, else at the listener's ears
};

}  // namespace tipper
