#pragma once

#include "engine/core/component.h"

namespace tipper {

class Button;
class SceneObject;
class UiImage;

/// A tab or menu button with three looks: normal, chosen (its "SelectedImage"
/// child shown) and asking for attention (its "RedPoint" dot shown).
class ThreeStateButton : public Component {
 public:
  static void Describe(Type<ThreeStateButton>& type);
  static constexpr const char* kRedPointName = "RedPoint";
  static constexpr const char* kSelectedName = "SelectedImage";

  void SetChoosed(bool setChoosed = true);
  /// Lights the dot (its object) when it differs.
  void SetLight(bool isLight = true);
  void SetResPoint(bool setEnable);

  Ref<Button> _button;
  Ref<UiImage> redPoint;
  Ref<SceneObject> selectedObj;
  bool choosed = false;

 protected:
  /// Finds the button and the two children, when added while authoring.
  void OnReset() override;
};

}  // namespace tipper
