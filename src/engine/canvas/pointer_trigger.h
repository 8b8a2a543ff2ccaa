#pragma once

#include <string>
#include <vector>

#include "engine/canvas/selectable.h"

namespace tipper {

/// A control that acts while held: `onDown` when a finger or key presses it,
/// `onUp` when that lets go, and also when the control is hidden or disabled
/// while pressed, since the finger's lift would never reach it then.
class PointerTrigger : public Selectable {
 public:
  static void Describe(Type<PointerTrigger>& type);

  bool held() const { return held_; }

  Event<> onDown;
  Event<> onUp;

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnDisable() override;
  std::vector<std::string> WiredCalls() const override;

 private:
  bool held_ = false;
};

}  // namespace tipper
