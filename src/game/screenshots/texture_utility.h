#pragma once

#include "engine/core/maths.h"
#include "engine/render/image.h"

namespace tipper {

/// Where a logo goes on a picture: 0 upper left, 1 upper centre, 2 upper right,
/// 3 to 5 the middle row, 6 lower left, 7 lower centre, 8 lower right.
inline constexpr int kLogoAnchorCount = 9;

/// Pixel work on pictures in memory, for screenshots. Pictures are RGBA rows
/// from the top (as read back from the screen); rows in the logo rule below are
/// counted from the bottom, as a picture's axes are, and turned over here.
class TextureUtility {
 public:
  /// The size pictures are saved at on a screen of `screen` pixels: the screen
  /// scaled down by a multiple of 0.05 until its longer side fits the longer
  /// side of `initSize`, each side then rounded down to a multiple of 8.
  static IVec2 GetFitScreenshotSize(Vec2 initSize, IVec2 screen);

  /// A bilinear resample at (x / width, y / height) of the source. A zero or
  /// negative size, or an empty source, is logged and gives the source back.
  static Image ScaleTexture(const Image& source, int targetWidth, int targetHeight);
  static Image ScaleTexture(const Image& source, Vec2 targetSize);

  /// The logo blended onto a copy of the source at an anchor, with its alpha
  /// times `logoAlpha`. Logo pixels that would fall outside the picture are
  /// clipped, so a logo larger than the picture shows its part that fits.
  static Image CombineTexture(const Image& source, const Image& logo, int logoAnchor,
                              float logoAlpha);

  /// Where logo pixel (smallX, smallY) lands on a picture of size `big` for a
  /// logo of size `small`; rows from the bottom. The result may lie outside
  /// the picture; the caller clips.
  static void GetIndex(int anchor, IVec2 small, IVec2 big, int smallX, int smallY, int& bigX,
                       int& bigY);
  /// The picture pixel with the logo pixel laid over it at `additionStrength`;
  /// the picture keeps its alpha.
  static Color CaculateCombineColor(Color sourceColor, Color additionColor, float additionStrength);
};

}  // namespace tipper
