#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

class Animator;
class Text;
class Texture;

/// Sets an object on the ground by the lowest point of its mesh.
class PivotBottomOffset : public Component {
 public:
  static void Describe(Type<PivotBottomOffset>& type);

  /// `lowest`: the mesh's lowest y (mesh space); `offset`: world y above it.
  void CaculateOffset();
  /// Moves the object up by `t` in world space.
  void MoveTargetOffset(float t);
  void MoveOffset() { MoveTargetOffset(offset); }
  void MoveLower() { MoveTargetOffset(lowest); }
  void SetGroudPosition();

  float offset = 0;
  float lowest = 0;
};

/// Plays or cross-fades an animator's states by name while authoring.
class AnimatorStatePreview : public Component {
 public:
  static void Describe(Type<AnimatorStatePreview>& type);

  void PlayState(const std::string& stateName);
  void CrossState(const std::string& stateName, float transitionDuration);
  /// The part after the last "/", else after the last "\", else all of it.
  static std::string GetFileName(const std::string& source);

  std::vector<std::string> stateList;
  std::vector<std::string> animationClips;
  Ref<Animator> targetAnimator;
  float crossfadeTime = 0.5f;  ///< seconds
};

/// A colour of 8-bit channels with its red, green and blue as a vector.
struct ColorValue {
  static void Describe(Struct<ColorValue>& s);
  ColorValue() = default;
  explicit ColorValue(Color c);

  bool operator==(const ColorValue&) const = default;

  Color color = Color::White();
  Vec3 colorRGBValue{255};  ///< 0 to 255 each
};

/// The reddest, bluest and greenest pixels of a picture, and a text's colour.
class ColorShow : public Component {
 public:
  static void Describe(Type<ColorShow>& type);
  /// -1 when a is larger, 1 when smaller, else 0.
  static int FloatCompare(float a, float b);
  void Analyse();

  Ref<Text> targetText;
  Color targetColor = Color::White();
  ColorValue currentMax;
  std::shared_ptr<Texture> targetTexture;
  std::shared_ptr<Texture> preTexture;
  int listCount = 3;
  std::vector<ColorValue> maxR;
  std::vector<ColorValue> maxB;
  std::vector<ColorValue> maxG;

 private:
  void OnFrame() override;
};

/// Takes its object out of its hierarchy to the top of the scene when it starts.
class SetParent : public Component {
 public:
  static void Describe(Type<SetParent>&) {}

 private:
  void OnStart() override;
};

}  // namespace tipper
