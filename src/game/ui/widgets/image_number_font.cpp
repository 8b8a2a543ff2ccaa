/*
 * Draws numbers with one sprite per character and shows a gauge with text, fill and markers.
 * ImageNumberFontData turns a text into a list of sprite names, and ImageNumberFont::FillInfo puts
 * these into a row of slots, hides the unused ones and shrinks the row to its width limit. The
 * lists elements, elementImages and layoutElements are parallel, with one index per slot.
 * ImageSlot keeps the current value both raw and as a fraction: FreshInfo sets the two, and
 * SetPercentSlot draws from them.
 */
#include "game/ui/widgets/image_number_font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace tipper {

void ImageNumberFontData::Describe(Type<ImageNumberFontData>& type) {
  type.Field("numberSpriteArray", &ImageNumberFontData::numberSpriteArray)
      .Field("numberSpriteString", &ImageNumberFontData::numberSpriteString)
      .Field("dotSpriteArray", &ImageNumberFontData::dotSpriteArray)
      .Field("dotSpriteString", &ImageNumberFontData::dotSpriteString)
      .Field("dollarSpriteArray", &ImageNumberFontData::dollarSpriteArray)
      .Field("dollarSpriteString", &ImageNumberFontData::dollarSpriteString)
      .Operation("SortNumberSprite", &ImageNumberFontData::SortNumberSprite);
}

std::string ImageNumberFontData::GetSourceSprite(const std::vector<std::string>& array,
                                                 int targetCharIndex) {
  // A character may have a place in the lookup string but no sprite in the array; it then yields
  // an empty name instead of reading past the end.
  if (targetCharIndex < 0 || targetCharIndex >= static_cast<int>(array.size())) return {};
  return array[static_cast<size_t>(targetCharIndex)];
}

// The position of a character in a lookup string is its index in the matching array: with
// "0123456789", '7' gives numberSpriteArray[7]. Dots are tried first, then dollars, then numbers,
// so a character in two strings uses the earlier one. A character found in none is left out and
// takes no slot.
std::vector<std::string> ImageNumberFontData::GetSourceSprite(const std::string& targetStr) const {
  std::vector<std::string> sprites;
  for (char c : targetStr) {
    if (size_t at = dotSpriteString.find(c); at != std::string::npos) {
      sprites.push_back(GetSourceSprite(dotSpriteArray, static_cast<int>(at)));
    } else if (at = dollarSpriteString.find(c); at != std::string::npos) {
      sprites.push_back(GetSourceSprite(dollarSpriteArray, static_cast<int>(at)));
    } else if (at = numberSpriteString.find(c); at != std::string::npos) {
      sprites.push_back(GetSourceSprite(numberSpriteArray, static_cast<int>(at)));
    }
  }
  return sprites;
}

void ImageNumberFontData::SortNumberSprite() {
  // Sorting is by file name as text. The result must line up with the characters of
  // numberSpriteString, which this does not touch.
  std::stable_sort(numberSpriteArray.begin(), numberSpriteArray.end(),
                   [](const std::string& a, const std::string& b) {
                     return std::filesystem::path(a).stem().string() <
                            std::filesystem::path(b).stem().string();
                   });
}

void ImageNumberFont::Describe(Type<ImageNumberFont>& type) {
  type.Field("fontData", &ImageNumberFont::fontData)
      .Field("_text", &ImageNumberFont::_text)
      .Field("normalText", &ImageNumberFont::normalText)
      .Field("limitWidth", &ImageNumberFont::limitWidth)
      .Field("elements", &ImageNumberFont::elements)
      .Field("layoutElements", &ImageNumberFont::layoutElements)
      .Field("elementImages", &ImageNumberFont::elementImages)
      .Field("trimHead", &ImageNumberFont::trimHead)
      .Field("fillinfoFromRight", &ImageNumberFont::fillinfoFromRight)
      .Operation("SetText", &ImageNumberFont::SetText)
      .Operation("FillInfo", &ImageNumberFont::FillInfo)
      .Operation("GetWidth", &ImageNumberFont::GetWidth)
      .Operation("GetItems", &ImageNumberFont::GetItems);
}

void ImageNumberFont::OnStart() {
  // An empty text leaves the slots as they were authored.
  if (!_text.empty()) FillInfo();
}

void ImageNumberFont::SetText(const std::string& str) {
  _text = str;
  FillInfo();
}

void ImageNumberFont::FillInfo() {
  auto setActive = [](const Ref<SceneObject>& slot, bool on) {
    if (slot && slot->activeSelf() != on) slot->SetActive(on);
  };
  // A plain text replaces the sprites entirely: the slots are hidden, and font data, trimming and
  // the width limit play no part.
  if (normalText) {
    normalText->SetText(_text);
    for (const Ref<SceneObject>& slot : elements) setActive(slot, false);
    return;
  }
  if (!fontData) {
    Log::Error("{}: a sprite number needs its font data", Path());
    return;
  }
  elementImageTargetSprites = fontData->GetSourceSprite(_text);
  const int slots = static_cast<int>(elementImages.size());
  // Old sprites are cleared first because the slots to hide are found by their empty sprite; a
  // longer earlier number would otherwise leave digits behind.
  for (const Ref<UiImage>& image : elementImages) {
    if (image) image->SetSprite("");
  }
  for (const Ref<SceneObject>& slot : elements) setActive(slot, true);
  // If there are more glyphs than slots, only the first ones are shown: seven glyphs in five slots
  // lose the last two.
  const int glyphs = std::min(slots, static_cast<int>(elementImageTargetSprites.size()));
  for (int k = 0; k < glyphs; ++k) {
    // Filling from the right shifts the glyphs to the end without reversing them. Three glyphs in
    // five slots go to 5 - 3 + k, so slots 2, 3 and 4, and slots 0 and 1 stay empty.
    const int slot = fillinfoFromRight ? slots - glyphs + k : k;
    UiImage* image = elementImages[static_cast<size_t>(slot)].get();
    if (!image) continue;
    image->SetSprite(elementImageTargetSprites[static_cast<size_t>(k)]);
    if (!image->sprite().empty()) image->SetNativeSize();
  }
  for (size_t i = 0; i < elements.size(); ++i) {
    const bool hasSprite =
        i < elementImages.size() && elementImages[i] && !elementImages[i]->sprite().empty();
    if (!hasSprite) setActive(elements[i], false);
  }
  if (trimHead) {
    // The bound leaves out the last character, so "007" gives only indexes 0 and 1, and a lone "0"
    // is not trimmed.
    for (size_t i = 0; i + 1 < _text.size() && _text[i] == '0'; ++i) {
      if (i < elements.size()) setActive(elements[i], false);
    }
  }
  if (limitWidth > 0) {
    // Measured after the hiding above, since only active slots count. With a limit of 200, a width
    // of 250 gives 0.8, while 150 gives 1, which also restores a row shrunk earlier. A limit of
    // zero or less leaves the scale alone.
    const float width = GetWidth();
    const float factor = width > limitWidth ? limitWidth / width : 1;
    targetScale = Vec3(factor);
    transform().SetLocalScale(targetScale);
  }
}

float ImageNumberFont::GetWidth() {
  float width = 0;
  for (size_t i = 0; i < elements.size() && i < layoutElements.size(); ++i) {
    if (elements[i] && elements[i]->activeSelf() && layoutElements[i]) {
      // Uses the minimum width set on the layout element, not the size on screen; a negative one
      // counts as zero.
      width += std::max(0.0f, layoutElements[i]->minWidth);
    }
  }
  CurrentWidth = width;
  return width;
}

void ImageNumberFont::GetItems() {
  elements.clear();
  elementImages.clear();
  int number = 1;
  for (SceneObject* child : object().children()) {
    child->SetName(fmt::format("Element{}", number++));
    elements.emplace_back(child);
    // The image is looked for on the first child of each slot. A slot without one still adds an
    // empty reference, so that the indexes of the lists stay in step.
    UiImage* image = child->childCount() > 0 ? child->child(0).GetComponent<UiImage>() : nullptr;
    elementImages.emplace_back(image);
  }
  GetLayoutElement();
}

void ImageNumberFont::GetLayoutElement() {
  layoutElements.clear();
  for (const Ref<SceneObject>& slot : elements) {
    layoutElements.emplace_back(slot ? slot->GetComponent<LayoutElement>() : nullptr);
  }
}

// ---- gauge ----

void ImageSlot::Describe(Type<ImageSlot>& type) {
  type.Field("head", &ImageSlot::head)
      .Field("middle", &ImageSlot::middle)
      .Field("trail", &ImageSlot::trail)
      .Field("integeter", &ImageSlot::integeter)
      .Field("onlyShowTotal", &ImageSlot::onlyShowTotal)
      .Field("text", &ImageSlot::text)
      .Field("strFormat", &ImageSlot::strFormat)
      .Field("maxSlot", &ImageSlot::maxSlot)
      .Field("targetSlot", &ImageSlot::targetSlot)
      .Field("currentSlot", &ImageSlot::currentSlot)
      .Field("currentImage", &ImageSlot::currentImage)
      .Field("targetImage", &ImageSlot::targetImage)
      .Field("colorChangeImage", &ImageSlot::colorChangeImage)
      .Field("normalColor", &ImageSlot::normalColor)
      .Field("warningColor", &ImageSlot::warningColor)
      .Field("targetPoleImage", &ImageSlot::targetPoleImage)
      .Field("currentPoleImage", &ImageSlot::currentPoleImage)
      .Field("targetPoleStartLocalPosition", &ImageSlot::targetPoleStartLocalPosition)
      .Field("targetPoleEndLocalPosition", &ImageSlot::targetPoleEndLocalPosition)
      .Field("warningImage", &ImageSlot::warningImage)
      .Field("warningFillValue", &ImageSlot::warningFillValue)
      .Operation("Init", &ImageSlot::Init)
      .Operation("FreshInfo", &ImageSlot::FreshInfo)
      .Operation("SetPercentSlot", &ImageSlot::SetPercentSlot)
      .Operation("ToggleWarning", &ImageSlot::ToggleWarning);
}

// Limits the result to 0 to 1 for fills and markers: with a maximum of 120, 30 gives 0.25, 150
// gives 1 and -5 gives 0. A value that is infinite or not a number gives 0.
float ImageSlot::Fraction(float value) const {
  // A gauge without a maximum shows nothing filled.
  if (!(maxSlot != 0) || !std::isfinite(value)) return 0;
  return std::clamp(value / maxSlot, 0.0f, 1.0f);
}

std::string ImageSlot::Format(float value) const {
  int decimals = 0;
  // Reads formats such as "f2" as a number of decimals, held between 0 and 9; other formats give
  // none. For 3.14159, "f2" shows "3.14".
  if (strFormat.size() > 1 && (strFormat[0] == 'f' || strFormat[0] == 'F')) {
    decimals = std::clamp(std::atoi(strFormat.c_str() + 1), 0, 9);
  }
  // Cutting off the fraction differs from rounding: with no decimals 3.7 shows as "3" when
  // integeter is set, else as "4".
  double shown = integeter ? std::trunc(static_cast<double>(value)) : static_cast<double>(value);
  return fmt::format("{:.{}f}", shown, decimals);
}

void ImageSlot::FreshInfo(float currentValue) {
  currentSlot = currentValue;
  // Set before SetPercentSlot, which draws from currentPercent and does not work it out from
  // currentSlot.
  currentPercent = Fraction(currentValue);
  SetPercentSlot();
}

// Starts the gauge at zero. The target's fill and marker are placed only here, so a new target or
// maximum needs another Init, and then FreshInfo to bring back the current value.
void ImageSlot::Init(float max, float target) {
  maxSlot = max;
  targetSlot = target;
  currentSlot = 0;
  currentPercent = 0;
  SetPercentSlot();
  const float fraction = Fraction(target);
  if (targetImage) targetImage->SetFillAmount(fraction);
  if (targetPoleImage) {
    targetPoleImage->transform().SetLocalPosition(
        targetPoleStartLocalPosition +
        (targetPoleEndLocalPosition - targetPoleStartLocalPosition) * fraction);
  }
}

void ImageSlot::SetPercentSlot() {
  if (text) {
    text->SetText(onlyShowTotal ? Format(targetSlot) + trail
                                : head + Format(currentSlot) + middle + Format(targetSlot) + trail);
  }
  if (currentImage) currentImage->SetFillAmount(currentPercent);
  if (currentPoleImage) {
    // The current marker runs on the same track as the target marker, so equal fractions put both
    // at the same point. From x 0 to 200, a fraction of 0.25 gives 50.
    currentPoleImage->transform().SetLocalPosition(
        targetPoleStartLocalPosition +
        (targetPoleEndLocalPosition - targetPoleStartLocalPosition) * currentPercent);
  }
  if (colorChangeImage) {
    // The colour follows the fill and is not tied to the warning range: normal when empty, warning
    // when full, and halfway a red of 0.2 and 1.0 gives 0.6.
    const float t = currentPercent;
    colorChangeImage->SetColor(Color{normalColor.r + (warningColor.r - normalColor.r) * t,
                                     normalColor.g + (warningColor.g - normalColor.g) * t,
                                     normalColor.b + (warningColor.b - normalColor.b) * t,
                                     normalColor.a + (warningColor.a - normalColor.a) * t});
  }
}

void ImageSlot::OnStart() {
  // Init sets currentSlot to zero, so the authored value is kept here and put back by FreshInfo.
  const float current = currentSlot;
  Init(maxSlot, targetSlot);
  FreshInfo(current);
}

void ImageSlot::OnFrame() {
  // The range is in fractions of the maximum, with both ends included. As this runs each frame, it
  // replaces a state set by calling ToggleWarning from elsewhere.
  ToggleWarning(warningFillValue.x <= currentPercent && currentPercent <= warningFillValue.y);
}

void ImageSlot::ToggleWarning(bool warnFlag) {
  if (!warningImage) return;
  const Vec3 scale(warnFlag ? 1.0f : 0.0f);
  // Called each frame, so the scale is written only when it changes.
  if (warningImage->transform().localScale() != scale)
    warningImage->transform().SetLocalScale(scale);
}

}  // namespace tipper
