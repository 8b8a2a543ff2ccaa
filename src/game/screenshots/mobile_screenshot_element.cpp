#include "game/screenshots/mobile_screenshot_element.h"

#include "engine/canvas/rect_transform.h"
#include "engine/core/object.h"
#include "game/screenshots/mobile_screenshot_scroll_view.h"

namespace tipper::MobileScreenshot {

void MobileScreenshotElement::Describe(Type<MobileScreenshotElement>& type) {
  type.Field("image", &MobileScreenshotElement::image)
      .Field("scrollView", &MobileScreenshotElement::scrollView)
      .Field("emptyColor", &MobileScreenshotElement::emptyColor)
      .Operation("ReLoad", &MobileScreenshotElement::ReLoad)
      .Operation("Clear", &MobileScreenshotElement::Clear);
}

void MobileScreenshotElement::OnCreate() {
  if (!image) image = GetComponent<UiImage>();
}

void MobileScreenshotElement::Load(const ScreenshotRecord& targetData) {
  bool differs = !SameRecord(targetData.get(), data.get());
  bool stale = targetData && image && image->texture() != targetData->sprite;
  if (differs || stale) {
    data = targetData;
    ReLoad();
  }
}

void MobileScreenshotElement::ReLoad() {
  if (ScreenshotData::IsNullOrEmpty(data.get())) {
    Clear();
    return;
  }
  if (!image) return;
  std::shared_ptr<Texture> picture = data->Load();
  if (!picture) {
    Clear();
    return;
  }
  image->SetTexture(std::move(picture));
  image->SetColor(Color::White());
}

void MobileScreenshotElement::Clear() {
  if (!image) return;
  image->SetTexture(nullptr);
  image->SetColor(emptyColor);
}

float MobileScreenshotElement::Width() const {
  if (!image) return 0;
  auto* rect = image->GetComponent<RectTransform>();
  if (!rect) return 0;
  // A hidden slot (the gallery's template) is never laid out: its size stands.
  return rect->rect().width > 0 ? rect->rect().width : rect->sizeDelta().x;
}

// Slots sit on centre anchors, where the anchored x is the local x; it is the
// one a layout keeps, even before the slot was first laid out.
float MobileScreenshotElement::Position() const {
  if (auto* rect = GetComponent<RectTransform>()) return rect->anchoredPosition().x;
  return transform().localPosition().x;
}

void MobileScreenshotElement::SetPosition(float x) {
  if (auto* rect = GetComponent<RectTransform>()) {
    rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    return;
  }
  Vec3 p = transform().localPosition();
  p.x = x;
  transform().SetLocalPosition(p);
}

}  // namespace tipper::MobileScreenshot
