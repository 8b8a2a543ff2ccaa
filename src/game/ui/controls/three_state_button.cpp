#include "game/ui/controls/three_state_button.h"

#include "engine/canvas/selectable.h"
#include "engine/core/object.h"

namespace tipper {

void ThreeStateButton::Describe(Type<ThreeStateButton>& type) {
  type.Field("_button", &ThreeStateButton::_button)
      .Field("redPoint", &ThreeStateButton::redPoint)
      .Field("selectedObj", &ThreeStateButton::selectedObj)
      .Field("choosed", &ThreeStateButton::choosed)
      .Operation("SetChoosed", &ThreeStateButton::SetChoosed)
      .Operation("SetLight", &ThreeStateButton::SetLight)
      .Operation("SetResPoint", &ThreeStateButton::SetResPoint);
}

void ThreeStateButton::OnReset() {
  _button = GetComponent<Button>();
  if (SceneObject* dot = object().FindChild(kRedPointName)) redPoint = dot->GetComponent<UiImage>();
  selectedObj = object().FindChild(kSelectedName);
}

void ThreeStateButton::SetChoosed(bool setChoosed) {
  if (selectedObj) selectedObj->SetActive(setChoosed);
  if (redPoint) redPoint->SetEnabled(!setChoosed);
  choosed = setChoosed;
}

void ThreeStateButton::SetLight(bool isLight) {
  if (redPoint && redPoint->object().activeSelf() != isLight) redPoint->object().SetActive(isLight);
}

void ThreeStateButton::SetResPoint(bool setEnable) {
  if (redPoint) redPoint->object().SetActive(setEnable);
}

}  // namespace tipper
