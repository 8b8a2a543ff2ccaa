#pragma once

#include <string>

#include "engine/canvas/selectable.h"

namespace tipper {

/// An on-screen button that holds a virtual button while pressed: the hand
/// brake ("Jump"). Hiding it while held lets the virtual button go.
class VirtualButtonPress : public Selectable {
 public:
  static void Describe(Type<VirtualButtonPress>& type);

  bool held() const { return held_; }

  std::string buttonName = "Jump";

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnDisable() override;

 private:
  void LetGo();
  bool held_ = false;
};

}  // namespace tipper
