/*
 * Offers authoring aids that measure or act on a mesh, an animator, a text or a texture. The
 * ground aid stores its measurement in two fields that its move operations read later, so
 * measuring has to come first. The animator aid passes state names straight on. The colour aid
 * ranks a picture's pixels when its texture changes and reads the text's colour every frame,
 * rounding both to 8-bit steps in the same way. The last component detaches its object at start.
 */
#include "game/devtools/inspection_aids.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/animator.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/gameplay/level/transform_records.h"

namespace tipper {
namespace {

constexpr float kByteMax = 255;

/// A colour as 8-bit channels shows it.
Color ToBytes(Color c) {
  // Limits the channel to 0..1 and rounds it to the nearest of 256 steps: 0.5 becomes 127.5,
  // rounds to 128 and returns as 128/255, about 0.502. Out-of-range values end at 0 or 1.
  auto byte = [](float v) {
    return static_cast<float>(std::lround(std::clamp(v, 0.f, 1.f) * kByteMax)) / kByteMax;
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

// ---- ground offset ----

void PivotBottomOffset::Describe(Type<PivotBottomOffset>& type) {
  type.Field("offset", &PivotBottomOffset::offset)
      .Field("lowest", &PivotBottomOffset::lowest)
      .Operation("CaculateOffset", &PivotBottomOffset::CaculateOffset)
      .Operation("MoveTargetOffset", &PivotBottomOffset::MoveTargetOffset)
      .Operation("MoveOffset", &PivotBottomOffset::MoveOffset)
      .Operation("MoveLower", &PivotBottomOffset::MoveLower)
      .Operation("SetGroudPosition", &PivotBottomOffset::SetGroudPosition);
}

// With vertices from y -1 to 2 on an object at world y 5, lowest becomes -1 and offset 6. Only the
// vertices' own y is read, so the object's scale and rotation play no part.
void PivotBottomOffset::CaculateOffset() {
  lowest = std::numeric_limits<float>::max();
  MeshRenderer* renderer = GetComponent<MeshRenderer>();
  std::shared_ptr<Mesh> mesh = renderer ? renderer->mesh() : nullptr;
  if (!mesh || mesh->positions.empty()) {
    Log::Error("{}: no mesh to measure", Path());
    // Replaces the huge starting value, so that after a failure offset is simply the object's
    // world y and a later move stays sensible.
    lowest = 0;
  } else {
    for (const Vec3& p : mesh->positions) lowest = std::min(lowest, p.y);
  }
  offset = transform().position().y - lowest;
}

// Uses the object's TransformAdjust or adds one, which then remains on the object. Its space,
// property, calculation and value are all overwritten here, so settings made there by hand are
// lost.
void PivotBottomOffset::MoveTargetOffset(float t) {
  TransformAdjust* adjust = GetComponent<TransformAdjust>();
  if (!adjust) adjust = &object().AddComponent<TransformAdjust>();
  adjust->targetSpace = TransformAdjustSpace::World;
  adjust->targetProperties = TransformProperties::Position;
  adjust->targetCaculation = TransformAdjustCalculation::Addition;
  adjust->adjustValue = Vec3(0, t, 0);
  adjust->Adjust();
}

// Uses the stored lowest, so CaculateOffset must have run for the current mesh. With the object at
// y 5 and lowest -1 it moves by -4: the pivot ends at 1 and, for an unscaled and unrotated mesh,
// the lowest vertex at 0.
void PivotBottomOffset::SetGroudPosition() { MoveTargetOffset(-transform().position().y - lowest); }

// ---- animator states ----

void AnimatorStatePreview::Describe(Type<AnimatorStatePreview>& type) {
  type.Field("stateList", &AnimatorStatePreview::stateList)
      .Field("animationClips", &AnimatorStatePreview::animationClips)
      .Field("targetAnimator", &AnimatorStatePreview::targetAnimator, Required)
      .Field("crossfadeTime", &AnimatorStatePreview::crossfadeTime)
      .Operation("PlayState", &AnimatorStatePreview::PlayState)
      .Operation("CrossState", &AnimatorStatePreview::CrossState);
}

void AnimatorStatePreview::PlayState(const std::string& stateName) {
  if (targetAnimator) targetAnimator->Play(stateName, 0, 0);
}

void AnimatorStatePreview::CrossState(const std::string& stateName, float transitionDuration) {
  if (targetAnimator) targetAnimator->CrossFade(stateName, transitionDuration, 0);
}

std::string AnimatorStatePreview::GetFileName(const std::string& source) {
  // The slash is tried over the whole string before the backslash, so "a/b\c" gives "b\c". A
  // source ending in the separator gives an empty name.
  for (char separator : {'/', '\\'}) {
    if (size_t at = source.rfind(separator); at != std::string::npos) return source.substr(at + 1);
  }
  return source;
}

// ---- colours ----

void ColorValue::Describe(Struct<ColorValue>& s) {
  s.Field("color", &ColorValue::color).Field("colorRGBValue", &ColorValue::colorRGBValue);
}

// The second initialiser reads the already rounded color member, not the argument. That relies on
// color being declared before colorRGBValue in the struct.
ColorValue::ColorValue(Color c)
    : color(ToBytes(c)), colorRGBValue(Vec3(color.r, color.g, color.b) * kByteMax) {}

void ColorShow::Describe(Type<ColorShow>& type) {
  type.Field("targetText", &ColorShow::targetText)
      .Field("targetColor", &ColorShow::targetColor)
      .Field("currentMax", &ColorShow::currentMax)
      .Field("targetTexture", &ColorShow::targetTexture)
      .Field("listCount", &ColorShow::listCount)
      .Field("maxR", &ColorShow::maxR)
      .Field("maxB", &ColorShow::maxB)
      .Field("maxG", &ColorShow::maxG)
      .Operation("Analyse", &ColorShow::Analyse);
}

// Orders larger values first. If either value is NaN both tests fail and the result is 0.
int ColorShow::FloatCompare(float a, float b) { return a > b ? -1 : a < b ? 1 : 0; }

void ColorShow::OnFrame() {
  // Compares pointers, so changing the pixels inside the same texture does not start a new
  // ranking; Analyse has to be called for that.
  if (targetTexture != preTexture) Analyse();
  if (targetText) targetColor = ToBytes(targetText->color());
  currentMax = ColorValue(targetColor);
}

void ColorShow::Analyse() {
  // Recorded before any return, so a missing texture or a picture that is too small is handled
  // once and not again every frame.
  preTexture = targetTexture;
  maxR.clear();
  maxB.clear();
  maxG.clear();
  if (!targetTexture) return;
  const Image& image = targetTexture->image();
  std::vector<Color> pixels;
  pixels.reserve(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) pixels.push_back(image.Pixel(x, y));
  // A negative listCount counts as 0. With listCount 3 and a picture of 2 pixels, 2 are kept and
  // the shortfall is logged.
  const size_t keep = std::min(pixels.size(), static_cast<size_t>(std::max(0, listCount)));
  if (keep < static_cast<size_t>(std::max(0, listCount)))
    Log::Error("{}: the picture has fewer than {} pixels", Path(), listCount);
  // Sorts the shared pixel list in place, largest channel value first, and copies the front. Equal
  // colours are not merged, so a large plain area can fill a whole list with one colour.
  auto top = [&](float Color::*channel, std::vector<ColorValue>& into) {
    std::stable_sort(pixels.begin(), pixels.end(),
                     [&](const Color& a, const Color& b) { return a.*channel > b.*channel; });
    for (size_t i = 0; i < keep; ++i) into.emplace_back(pixels[i]);
  };
  // The sort is stable and each call starts from the previous order, so the order of these calls
  // decides ties: pixels equal in blue stay ordered by red, and those equal in green by blue.
  top(&Color::r, maxR);
  top(&Color::b, maxB);
  top(&Color::g, maxG);
}

// ---- re-parenting ----

void SetParent::OnStart() { object().SetParent(nullptr, true); }

}  // namespace tipper
