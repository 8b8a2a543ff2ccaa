#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/canvas/rect_transform.h"
#include "engine/core/component.h"
#include "engine/render/ui_draw.h"

namespace tipper {

/// Writes a canvas's triangles, merging each run that shares texture, shade and
/// clip into one command. Points are local to the element being painted; uv
/// (0, 0) is the picture's top left. Plain colour is drawn from the glyph
/// atlas's covered spot, so it joins the runs of text beside it.
class UiPainter {
 public:
  explicit UiPainter(UiDrawList& list) : list_(list) {}

  /// For the next element: local to screen pixels (top left origin), the
  /// alpha of the groups above it and the clip (negative width: none).
  void Begin(const Mat4& localToScreen, float alpha, Vec4 clip);
  void Quad(const Rect& local, const Rect& uv, Color color, const std::shared_ptr<Texture>& texture,
            UiShade shade = UiShade::kImage);
  /// The local shift that puts the local origin on a whole screen pixel, for
  /// an element neither rotated nor skewed; zero otherwise.
  Vec2 PixelSnap() const;
  /// A convex fan: points[0] is shared by every triangle.
  void Fan(std::span<const Vec2> points, std::span<const Vec2> uvs, Color color,
           const std::shared_ptr<Texture>& texture, UiShade shade = UiShade::kImage);

 private:
  void Command(const std::shared_ptr<Texture>& texture, UiShade shade, uint32_t indices);
  uint32_t Vertex(Vec2 local, Vec2 uv, Color color);

  UiDrawList& list_;
  Mat4 toScreen_{1};
  float alpha_ = 1;
  Vec4 clip_{0, 0, -1, -1};
};

/// Anything a canvas draws. Its colour multiplies its picture; a selectable's
/// transition adds a tint on top. A graphic that is a raycast target takes
/// taps inside its rectangle, even when fully transparent.
class Graphic : public Component {
 public:
  static void Describe(Type<Graphic>& type);

  Color color() const { return color_; }
  void SetColor(Color color);
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha);
  Color tint() const { return tint_; }
  void SetTint(Color tint);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  RectTransform* rectTransform() const;
  /// The size the element would like in a layout; 0 where it has no opinion.
  virtual Vec2 PreferredSize() const { return {0, 0}; }
  /// Called by the canvas during layout, with canvas units to pixels.
  virtual void Rebuild(float /*pixelsPerUnit*/) {}
  virtual void Paint(UiPainter& /*painter*/) {}
  /// A graphic is laid out as a rectangle: one replaces the plain transform,
  /// when made and when added while authoring.
  void OnCreate() override;
  void OnReset() override { OnCreate(); }

 protected:
  Color inkColor() const;
  void Changed();

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

/// A picture, plain, nine-sliced or partly filled; known to data as "Image".
class UiImage : public Graphic {
 public:
  static void Describe(Type<UiImage>& type);
  enum class ImageType { kSimple, kSliced, kFilled };
  enum class FillMethod { kHorizontal, kVertical, kRadial90, kRadial180, kRadial360 };

  /// An asset path ("UI/panel.png"); empty for a plain colour.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(const std::string& path);
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture);

  ImageType type() const { return type_; }
  void SetType(ImageType type);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  /// 0 to 1.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial 90: the
  /// corner 0 lower left, 1 upper left, 2 upper right, 3 lower right. Radial
  /// 180 and 360: the edge 0 bottom, 1 left, 2 top, 3 right.
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value);
  /// Slice borders in picture pixels: left, bottom, right, top.
  Vec4 border() const { return border_; }
  void SetBorder(Vec4 border);
  /// The part of the picture shown, in uv: x, y (from the top left), width, height.
  Vec4 uvRect() const { return uvRect_; }
  void SetUvRect(Vec4 uv);
  /// Picture pixels to canvas units for slice borders.
  float pixelsPerUnitMultiplier = 1;

  /// Resizes the rectangle to the picture's size in pixels.
  void SetNativeSize();
  Vec2 PreferredSize() const override;
  void Paint(UiPainter& painter) override;

 private:
  void PaintSliced(UiPainter& painter, const Rect& r, Color ink);
  void PaintFilled(UiPainter& painter, const Rect& r, Color ink);
  Rect Fitted(const Rect& r) const;

  std::string sprite_;
  std::shared_ptr<Texture> texture_;
  ImageType type_ = ImageType::kSimple;
  FillMethod fillMethod_ = FillMethod::kRadial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  Vec4 border_{0};
  Vec4 uvRect_{0, 0, 1, 1};
};

/// A texture drawn as it is, as a camera's picture or a read-back screen.
class RawImage : public Graphic {
 public:
  static void Describe(Type<RawImage>& type);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture);
  /// x, y (from the top left), width, height in uv.
  Vec4 uvRect() const { return uvRect_; }
  void SetUvRect(Vec4 uv);

  void SetNativeSize();
  Vec2 PreferredSize() const override;
  void Paint(UiPainter& painter) override;

 private:
  std::shared_ptr<Texture> texture_;
  Vec4 uvRect_{0, 0, 1, 1};
};

/// Clips its children to its rectangle (its screen bounds, when rotated);
/// taps outside it do not reach them. Its own graphic shows when asked.
class Mask : public Component {
 public:
  static void Describe(Type<Mask>& type);
  bool showMaskGraphic = true;
};

/// Clips its children to its rectangle, with no graphic of its own.
class RectMask : public Component {
 public:
  static void Describe(Type<RectMask>& type);
};

/// The radial sector of `r` seen from `center`, from `startDegrees` turning
/// `sweepDegrees` (counter-clockwise when positive), as a fan: the centre
/// first, then points along the rectangle's edge.
std::vector<Vec2> RadialFan(const Rect& r, Vec2 center, float startDegrees, float sweepDegrees);

}  // namespace tipper
