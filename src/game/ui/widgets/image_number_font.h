#pragma once

#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/core/object.h"

namespace tipper {

/// Glyph tables of a sprite number font, shared by the rows that use it.
/// Sprites are picture paths; entry i of a list is the glyph of character i of
/// its string.
class ImageNumberFontData : public Component {
 public:
  static void Describe(Type<ImageNumberFontData>& type);

  /// One glyph a recognised character, in order; others are dropped.
  std::vector<std::string> GetSourceSprite(const std::string& targetStr) const;
  /// The sprite at an index, or empty outside the list.
  static std::string GetSourceSprite(const std::vector<std::string>& array, int targetCharIndex);
  /// Authoring: orders the digit glyphs by name, so "digit_0" to "digit_9" line up.
  void SortNumberSprite();

  std::vector<std::string> numberSpriteArray;
  std::string numberSpriteString = "0123456789";
  std::vector<std::string> dotSpriteArray;
  std::string dotSpriteString = ".";
  std::vector<std::string> dollarSpriteArray;
  std::string dollarSpriteString = "$";
};

/// A short number drawn with sprite glyphs in a fixed row of slots (the
/// object's children, each with a layout element and its glyph image as first
/// child). Leading zeros can hide, and the row shrinks to a width limit.
class ImageNumberFont : public Component {
 public:
  static void Describe(Type<ImageNumberFont>& type);

  void SetText(const std::string& str);
  void FillInfo();
  /// The summed minimum widths of the active slots, canvas units.
  float GetWidth();
  /// Authoring: takes the children as slots, named Element1, Element2, ...
  void GetItems();
  void GetLayoutElement();

  Ref<ImageNumberFontData> fontData;
  std::string _text;
  /// When set, the text shows here instead of as glyphs.
  Ref<Text> normalText;
  /// Canvas units; 0 or less has no limit.
  float limitWidth = 0;
  float CurrentWidth = 0;
  Vec3 targetScale{0};
  std::vector<std::string> elementImageTargetSprites;
  std::vector<Ref<SceneObject>> elements;
  std::vector<Ref<LayoutElement>> layoutElements;
  std::vector<Ref<UiImage>> elementImages;
  bool trimHead = true;
  bool fillinfoFromRight = true;

  /// Shows the text set in the scene.
  void OnStart() override;
};

/// A gauge of a current value against a maximum and a target: a text such as
/// 3/10t, fills, pole markers, a colour from normal to warning as it fills and
/// a warning picture shown inside a band.
class ImageSlot : public Component {
 public:
  static void Describe(Type<ImageSlot>& type);

  void Init(float max, float target);
  void FreshInfo(float currentValue);
  void SetPercentSlot();
  void ToggleWarning(bool warnFlag);

  std::string head;
  std::string middle = "/";
  std::string trail = "t";
  bool integeter = false;
  bool onlyShowTotal = false;
  Ref<Text> text;
  /// "f" and the number of decimals.
  std::string strFormat = "f0";
  float maxSlot = 0;
  float targetSlot = 0;
  float currentSlot = 0;
  Ref<UiImage> currentImage;
  Ref<UiImage> targetImage;
  Ref<UiImage> colorChangeImage;
  Color normalColor = Color::White();
  Color warningColor{1, 0.25f, 0.2f, 1};
  /// current / maximum, 0..1.
  float currentPercent = 0;
  Ref<UiImage> targetPoleImage;
  Ref<UiImage> currentPoleImage;
  Vec3 targetPoleStartLocalPosition{0};
  Vec3 targetPoleEndLocalPosition{0};
  Ref<UiImage> warningImage;
  /// Lower and upper bound of the warning band, fractions 0..1.
  Vec2 warningFillValue{0};

  /// Shows the maximum, target and value set in the scene.
  void OnStart() override;
  void OnFrame() override;

 private:
  std::string Format(float value) const;
  float Fraction(float value) const;
};

}  // namespace tipper
