/*
 * Turns canvas graphics into triangles: pictures drawn whole, nine-sliced or partly filled, and
 * plain colour. Begin sets a transform, alpha and clip; a graphic's Paint then reduces its
 * rectangle and ink colour to Quad or Fan calls, which push vertices, then indices, then a
 * Command. The draw list is shared state, and its last command grows as long as texture, shade and
 * clip stay the same. Setters that alter what is painted end in Changed(), which marks the owning
 * object. Local y runs up while uv y runs down, so code that builds uvs has to flip v.
 */
#include "engine/canvas/graphic.h"

#include <cmath>

#include "engine/canvas/font.h"
#include "engine/core/object.h"

namespace tipper {

constexpr EnumName<UiImage::ImageType> kImageTypeNames[] = {
    {"Simple", UiImage::ImageType::kSimple},
    {"Sliced", UiImage::ImageType::kSliced},
    {"Filled", UiImage::ImageType::kFilled}};
// The parameter's value is not read; its type picks the overload. The span views a static table,
// so it stays valid after the call.
constexpr std::span<const EnumName<UiImage::ImageType>> EnumNames(UiImage::ImageType) {
  return kImageTypeNames;
}
constexpr EnumName<UiImage::FillMethod> kFillMethodNames[] = {
    {"Horizontal", UiImage::FillMethod::kHorizontal},
    {"Vertical", UiImage::FillMethod::kVertical},
    {"Radial90", UiImage::FillMethod::kRadial90},
    {"Radial180", UiImage::FillMethod::kRadial180},
    {"Radial360", UiImage::FillMethod::kRadial360}};
constexpr std::span<const EnumName<UiImage::FillMethod>> EnumNames(UiImage::FillMethod) {
  return kFillMethodNames;
}

// ---- UiPainter ----

void UiPainter::Begin(const Mat4& localToScreen, float alpha, Vec4 clip) {
  // These hold for all drawing until the next Begin. Alpha is baked into the vertices, so a new
  // alpha does not split a run of commands; the clip is kept per command, so a new clip does.
  toScreen_ = localToScreen;
  alpha_ = alpha;
  clip_ = clip;
}

Vec2 UiPainter::PixelSnap() const {
  // Off-diagonal terms mean rotation or skew, where one shift cannot align both axes. A zero scale
  // would divide by zero below.
  if (toScreen_[0][1] != 0 || toScreen_[1][0] != 0 || toScreen_[0][0] == 0 ||
      toScreen_[1][1] == 0) {
    return Vec2(0);
  }
  Vec2 origin(toScreen_[3]);
  Vec2 shift = glm::round(origin) - origin;
  // The shift is found in pixels and divided back into local units: an origin at x = 10.3 with
  // scale 2 needs -0.3 pixels, which is -0.15 local.
  return {shift.x / toScreen_[0][0], shift.y / toScreen_[1][1]};
}

uint32_t UiPainter::Vertex(Vec2 local, Vec2 uv, Color color) {
  Vec4 p = toScreen_ * Vec4(local, 0, 1);
  color.a *= alpha_;
  list_.vertices.push_back({Vec2(p.x, p.y), uv, color});
  // The index counts from the start of the whole list, not of the current element, so it can go
  // straight into the index buffer.
  return static_cast<uint32_t>(list_.vertices.size() - 1);
}

// Call this right after pushing the indices it covers: it takes them to be the last ones in the
// buffer. Skipping the call once would leave a hole that a merged command could not span.
void UiPainter::Command(const std::shared_ptr<Texture>& texture, UiShade shade, uint32_t indices) {
  if (!list_.commands.empty()) {
    UiDrawCommand& last = list_.commands.back();
    // Only the last command is a candidate. Joining an earlier one would change the draw order of
    // overlapping elements.
    if (last.texture == texture && last.shade == shade && last.clip == clip_) {
      last.indexCount += indices;
      return;
    }
  }
  // For a second quad with a new texture the buffer holds 12 indices, 6 of them its own, so the
  // command starts at 6.
  uint32_t first = static_cast<uint32_t>(list_.indices.size()) - indices;
  list_.commands.push_back({texture, shade, first, indices, clip_});
}

void UiPainter::Quad(const Rect& local, const Rect& uv, Color color,
                     const std::shared_ptr<Texture>& texture, UiShade shade) {
  // Empty rectangles add nothing, which lets PaintSliced pass collapsed cells without checking
  // them.
  if (local.width <= 0 || local.height <= 0) return;
  if (!texture) {
    // Without a texture the caller's uv and shade are dropped in favour of the atlas's solid spot
    // and the text shade.
    FontCache& fonts = FontCache::Get();
    Rect solid = fonts.solidUv();
    Quad(local, solid, color, fonts.solidPage(), UiShade::kText);
    return;
  }
  // uv y runs down the picture while local y runs up.
  uint32_t a = Vertex(local.min(), {uv.x, uv.y + uv.height}, color);
  uint32_t b = Vertex({local.x, local.y + local.height}, {uv.x, uv.y}, color);
  uint32_t c = Vertex(local.max(), {uv.x + uv.width, uv.y}, color);
  uint32_t d = Vertex({local.x + local.width, local.y}, {uv.x + uv.width, uv.y + uv.height}, color);
  // Two triangles share the diagonal from lower left (a) to upper right (c).
  for (uint32_t i : {a, b, c, a, c, d}) list_.indices.push_back(i);
  Command(texture, shade, 6);
}

void UiPainter::Fan(std::span<const Vec2> points, std::span<const Vec2> uvs, Color color,
                    const std::shared_ptr<Texture>& texture, UiShade shade) {
  if (points.size() < 3 || uvs.size() != points.size()) return;
  if (!texture) {
    FontCache& fonts = FontCache::Get();
    // Every point samples the middle of the solid spot, so the colour is even across the fan and
    // the caller's uvs do not matter.
    std::vector<Vec2> solid(points.size(), fonts.solidUv().center());
    Fan(points, solid, color, fonts.solidPage(), UiShade::kText);
    return;
  }
  uint32_t first = Vertex(points[0], uvs[0], color);
  // Vertex appends one at a time, so point i has index first + i; the loop below relies on that.
  for (size_t i = 1; i < points.size(); ++i) Vertex(points[i], uvs[i], color);
  uint32_t count = 0;
  // A fan of n points gives n - 2 triangles: 5 points make 3 triangles and 9 indices.
  for (uint32_t i = 1; i + 1 < points.size(); ++i) {
    for (uint32_t k : {first, first + i, first + i + 1}) list_.indices.push_back(k);
    count += 3;
  }
  Command(texture, shade, count);
}

// ---- Graphic ----

void Graphic::Describe(Type<Graphic>& type) {
  // Raycast target has a setter without Changed(), since painting does not read it.
  type.Property("color", &Graphic::color, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
}

RectTransform* Graphic::rectTransform() const {
  // Null while the object has a plain transform, so callers test the result before use.
  return dynamic_cast<RectTransform*>(&object().transform());
}

void Graphic::Changed() { object().MarkChanged(); }

void Graphic::OnCreate() {
  if (!rectTransform()) object().AddComponent<RectTransform>();
}

void Graphic::SetColor(Color color) {
  // An equal colour returns early, so setting the same value each frame does not mark the object.
  // SetAlpha gets the same check by going through here.
  if (color == color_) return;
  color_ = color;
  Changed();
}

void Graphic::SetAlpha(float alpha) {
  Color c = color_;
  c.a = alpha;
  SetColor(c);
}

void Graphic::SetTint(Color tint) {
  if (tint == tint_) return;
  tint_ = tint;
  Changed();
}

// Component-wise product, alpha included: a colour alpha of 0.5 under a tint alpha of 0.5 paints
// at 0.25. The stored colour is untouched by tinting.
Color Graphic::inkColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

// ---- Image ----

void UiImage::Describe(Type<UiImage>& type) {
  type.Base<Graphic>()
      .Property("sprite", &UiImage::sprite, &UiImage::SetSprite)
      .Property("type", &UiImage::type, &UiImage::SetType)
      .Property("fillMethod", &UiImage::fillMethod, &UiImage::SetFillMethod)
      .Property("fillAmount", &UiImage::fillAmount, &UiImage::SetFillAmount)
      .Property("fillOrigin", &UiImage::fillOrigin, &UiImage::SetFillOrigin)
      .Property("fillClockwise", &UiImage::fillClockwise, &UiImage::SetFillClockwise)
      .Property("preserveAspect", &UiImage::preserveAspect, &UiImage::SetPreserveAspect)
      .Property("border", &UiImage::border, &UiImage::SetBorder)
      .Property("uvRect", &UiImage::uvRect, &UiImage::SetUvRect)
      .Field("pixelsPerUnitMultiplier", &UiImage::pixelsPerUnitMultiplier)
      .Operation("SetNativeSize", &UiImage::SetNativeSize);
}

void UiImage::SetSprite(const std::string& path) {
  // The same path is skipped only if its texture is there or none is wanted; after a load that
  // gave no texture, setting the path again retries it.
  if (path == sprite_ && (texture_ || path.empty())) return;
  sprite_ = path;
  texture_ = sprite_.empty() ? nullptr : Texture::Load(sprite_);
  Changed();
}

void UiImage::SetTexture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  // Keeps the path in step with the texture, so sprite() reports what is shown.
  sprite_ = texture_ ? texture_->path() : std::string();
  Changed();
}

void UiImage::SetType(ImageType type) {
  type_ = type;
  Changed();
}
void UiImage::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  Changed();
}
void UiImage::SetFillAmount(float amount) {
  // Clamped before the comparison, so 1.5 on a full image counts as no change.
  amount = Maths::Clamp01(amount);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  Changed();
}
void UiImage::SetFillOrigin(int origin) {
  fillOrigin_ = origin;
  Changed();
}
void UiImage::SetFillClockwise(bool value) {
  fillClockwise_ = value;
  Changed();
}
void UiImage::SetPreserveAspect(bool value) {
  preserveAspect_ = value;
  Changed();
}
void UiImage::SetBorder(Vec4 border) {
  border_ = border;
  Changed();
}
void UiImage::SetUvRect(Vec4 uv) {
  uvRect_ = uv;
  Changed();
}

// The size of the shown part: a 256 pixel wide texture with a uv width of 0.5 prefers 128. Without
// a texture there is no preference.
Vec2 UiImage::PreferredSize() const {
  if (!texture_) return {0, 0};
  return {texture_->width() * uvRect_.z, texture_->height() * uvRect_.w};
}

void UiImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture_) return;
  Vec2 size = PreferredSize();
  rt->SetSizeWithCurrentAnchors(0, size.x);
  rt->SetSizeWithCurrentAnchors(1, size.y);
}

// Shrinks one side about the centre to keep the shown part's aspect. A square picture in a 200 by
// 100 rectangle becomes 100 by 100, moved right by 50. Empty sizes return the rectangle as it is,
// before any division.
Rect UiImage::Fitted(const Rect& r) const {
  Vec2 native = PreferredSize();
  if (!preserveAspect_ || native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = native.x / native.y;
  Rect out = r;
  if (r.width / r.height > aspect) {
    out.width = r.height * aspect;
    out.x += (r.width - out.width) / 2;
  } else {
    out.height = r.width / aspect;
    out.y += (r.height - out.height) / 2;
  }
  return out;
}

void UiImage::Paint(UiPainter& painter) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Color ink = inkColor();
  Rect uv{uvRect_.x, uvRect_.y, uvRect_.z, uvRect_.w};
  switch (type_) {
    case ImageType::kSliced:
      // Slicing needs both a texture to measure and a border to cut at. Otherwise the picture is
      // stretched over the full rectangle, and preserveAspect plays no part in either sliced case.
      if (texture_ && border_ != Vec4(0)) {
        PaintSliced(painter, r, ink);
        return;
      }
      painter.Quad(r, uv, ink, texture_);
      return;
    case ImageType::kFilled:
      PaintFilled(painter, Fitted(r), ink);
      return;
    case ImageType::kSimple:
      painter.Quad(Fitted(r), uv, ink, texture_);
      return;
  }
}

// Draws nine cells from a four by four grid of positions and matching uvs. Reads the texture's
// size, so the caller must have checked that there is one.
void UiImage::PaintSliced(UiPainter& painter, const Rect& r, Color ink) {
  // Borders in canvas units, shrunk together when the rectangle is smaller.
  float unit = pixelsPerUnitMultiplier > 0 ? 1 / pixelsPerUnitMultiplier : 1;
  float left = border_.x * unit, bottom = border_.y * unit;
  float right = border_.z * unit, top = border_.w * unit;
  // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, so they meet and the
  // middle column has no width. Without this the columns would overlap.
  float sx = left + right > r.width ? r.width / (left + right) : 1;
  float sy = bottom + top > r.height ? r.height / (bottom + top) : 1;
  left *= sx, right *= sx, bottom *= sy, top *= sy;
  float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  // Cut points come from the unscaled borders: unit and the shrinking change how large a border is
  // drawn, not which pixels it shows.
  float us[4] = {0, border_.x / w, 1 - border_.z / w, 1};
  // v runs down: the picture's bottom row is v = 1.
  float vs[4] = {1, 1 - border_.y / h, border_.w / h, 0};
  for (int i = 0; i < 4; ++i) us[i] = uvRect_.x + us[i] * uvRect_.z;
  for (int i = 0; i < 4; ++i) vs[i] = uvRect_.y + vs[i] * uvRect_.w;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // Row 0 is the bottom one, and v falls as rows rise, so the cell's top v is vs[row + 1].
      // With a height of 64 and a bottom border of 16, row 0 covers v from 0.75 to 1.
      Rect cellUv{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
      painter.Quad(cell, cellUv, ink, texture_);
    }
  }
}

// Finds where the start and end rays leave the rectangle and adds the corners passed between them,
// so the outline follows the rectangle and not a circle.
std::vector<Vec2> RadialFan(const Rect& r, Vec2 center, float startDegrees, float sweepDegrees) {
  auto edgePoint = [&](float degrees) {
    Vec2 d(std::cos(degrees * Maths::kDegToRad), std::sin(degrees * Maths::kDegToRad));
    float t = INFINITY;
    // The nearest wall ahead ends the ray. From the centre of a 100 by 50 rectangle at 45 degrees,
    // the top is about 35.4 away and the right side about 70.7, so the ray stops at the top.
    // Near-zero components are skipped as parallel to that wall.
    if (d.x > Maths::kEpsilon) t = std::min(t, (r.x + r.width - center.x) / d.x);
    if (d.x < -Maths::kEpsilon) t = std::min(t, (r.x - center.x) / d.x);
    if (d.y > Maths::kEpsilon) t = std::min(t, (r.y + r.height - center.y) / d.y);
    if (d.y < -Maths::kEpsilon) t = std::min(t, (r.y - center.y) / d.y);
    return center + d * std::max(t, 0.0f);
  };
  std::vector<Vec2> fan{center, edgePoint(startDegrees)};
  // Two points make no triangle, and UiPainter::Fan drops them.
  if (sweepDegrees == 0) return fan;
  // Corners met on the way, in sweep order.
  std::vector<std::pair<float, Vec2>> corners;
  for (Vec2 c : {r.min(), Vec2(r.x, r.y + r.height), r.max(), Vec2(r.x + r.width, r.y)}) {
    // A centre lying on a corner has no direction to it, so that corner is left out of the angle
    // test.
    if (glm::length(c - center) < Maths::kEpsilon) continue;
    float angle = std::atan2(c.y - center.y, c.x - center.x) * Maths::kRadToDeg;
    // Degrees travelled from the start to this corner, in the direction of the sweep. Starting at
    // 270 and turning clockwise, the lower left corner of a square at -135 gives 405, wrapped to
    // 45.
    float along = Maths::Repeat((angle - startDegrees) * (sweepDegrees > 0 ? 1 : -1), 360);
    // Strict bounds leave out corners on the start or end ray, as edgePoint already supplies those
    // points.
    if (along > 0 && along < std::abs(sweepDegrees)) corners.emplace_back(along, c);
  }
  // Corners are tested in a fixed order, but neighbouring fan points must follow the sweep or the
  // triangles would overlap.
  std::sort(corners.begin(), corners.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [along, c] : corners) fan.push_back(c);
  fan.push_back(edgePoint(startDegrees + sweepDegrees));
  return fan;
}

void UiImage::PaintFilled(UiPainter& painter, const Rect& r, Color ink) {
  if (fillAmount_ <= 0) return;
  Rect uv{uvRect_.x, uvRect_.y, uvRect_.z, uvRect_.w};
  if (fillMethod_ == FillMethod::kHorizontal || fillMethod_ == FillMethod::kVertical) {
    Rect part = r, partUv = uv;
    if (fillMethod_ == FillMethod::kHorizontal) {
      part.width = r.width * fillAmount_;
      partUv.width = uv.width * fillAmount_;
      // At 0.25 of a 200 wide rectangle, origin 1 draws the last 50 units with the last quarter of
      // the uvs. Position and uv move together, so the picture is uncovered, not squeezed.
      if (fillOrigin_ == 1) {
        part.x = r.x + r.width - part.width;
        partUv.x = uv.x + uv.width - partUv.width;
      }
    } else {
      part.height = r.height * fillAmount_;
      partUv.height = uv.height * fillAmount_;
      // Filling from the bottom shows the picture's lower rows, the end of v.
      if (fillOrigin_ == 1) {
        part.y = r.y + r.height - part.height;
      } else {
        partUv.y = uv.y + uv.height - partUv.height;
      }
    }
    painter.Quad(part, partUv, ink, texture_);
    return;
  }
  // Radial: a centre, the span of angles the rectangle covers from it, and a sweep.
  Vec2 center = r.center();
  float spanStart = 0, span = 360;
  // Wraps any integer into 0 to 3, negatives included: -1 becomes 3. The result indexes the tables
  // below.
  int origin = ((fillOrigin_ % 4) + 4) % 4;
  if (fillMethod_ == FillMethod::kRadial90) {
    const Vec2 cornerPoints[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    // Counter-clockwise start of the quarter turn that faces into the rectangle, in the same
    // corner order as cornerPoints.
    const float starts[4] = {0, 270, 180, 90};
    center = cornerPoints[origin];
    spanStart = starts[origin];
    span = 90;
  } else if (fillMethod_ == FillMethod::kRadial180) {
    const Vec2 edges[4] = {{r.center().x, r.y},
                           {r.x, r.center().y},
                           {r.center().x, r.y + r.height},
                           {r.x + r.width, r.center().y}};
    // Same idea for half turns from the middle of an edge: from the left edge, 270 to 450 faces
    // right.
    const float starts[4] = {0, 270, 180, 90};
    center = edges[origin];
    spanStart = starts[origin];
    span = 180;
  } else {
    // Here the centre stays in the middle, and the angle points from it towards the origin edge.
    const float starts[4] = {270, 180, 90, 0};
    spanStart = starts[origin];
  }
  // Clockwise runs from the far end of a corner's or an edge's span; a full turn
  // starts at its origin either way.
  float sweep = span * fillAmount_;
  // For Radial180 from the left at half, clockwise, the sweep starts at 450, straight up, and
  // turns by -90 to face right, which fills the upper half.
  bool fromFarEnd = fillClockwise_ && fillMethod_ != FillMethod::kRadial360;
  std::vector<Vec2> fan = RadialFan(r, center, fromFarEnd ? spanStart + span : spanStart,
                                    fillClockwise_ ? -sweep : sweep);
  std::vector<Vec2> uvs;
  for (Vec2 p : fan) {
    // Each point's place in the rectangle, as a fraction, picks its uv, so the picture stays still
    // as the sector grows. The lower bound on the size avoids dividing by zero.
    Vec2 f((p.x - r.x) / std::max(r.width, Maths::kEpsilon),
           (p.y - r.y) / std::max(r.height, Maths::kEpsilon));
    uvs.emplace_back(uv.x + f.x * uv.width, uv.y + (1 - f.y) * uv.height);
  }
  painter.Fan(fan, uvs, ink, texture_);
}

// ---- RawImage ----

void RawImage::Describe(Type<RawImage>& type) {
  type.Base<Graphic>()
      .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect)
      .Operation("SetNativeSize", &RawImage::SetNativeSize);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  Changed();
}

void RawImage::SetUvRect(Vec4 uv) {
  uvRect_ = uv;
  Changed();
}

Vec2 RawImage::PreferredSize() const {
  if (!texture_) return {0, 0};
  return {texture_->width() * uvRect_.z, texture_->height() * uvRect_.w};
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture_) return;
  rt->SetSizeWithCurrentAnchors(0, PreferredSize().x);
  rt->SetSizeWithCurrentAnchors(1, PreferredSize().y);
}

void RawImage::Paint(UiPainter& painter) {
  RectTransform* rt = rectTransform();
  // With no texture nothing is drawn, unlike UiImage, which paints plain colour.
  if (!rt || !texture_) return;
  painter.Quad(rt->rect(), Rect{uvRect_.x, uvRect_.y, uvRect_.z, uvRect_.w}, inkColor(), texture_);
}

void Mask::Describe(Type<Mask>& type) { type.Field("showMaskGraphic", &Mask::showMaskGraphic); }

void RectMask::Describe(Type<RectMask>&) {}

}  // namespace tipper
