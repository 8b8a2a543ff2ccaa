/*
 * Turns two kinds of renderer, a single textured quad and a strip of quads along a path, into draw
 * items. Both keep a mesh of their own and bring it up to date inside Gather, so several changes
 * between frames lead to one rebuild. SpriteRenderer compares its size and flips with those last
 * built, while GroundMarks raises a dirty flag when points are added or cleared. Draw items hold
 * raw pointers to those meshes and materials, so the renderer must outlive the items it puts out.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/object.h"

namespace tipper {

namespace {
constexpr float kPixelsPerMetre = 100;
}

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
  type.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("blend", &SpriteRenderer::blend);
  DescribeRenderable(type);
}

// Each axis falls back by itself: with a 256 by 128 picture and size {0, 2} the quad is 2.56 m
// wide and 2 m high, so the picture's proportions are not kept. Without a sprite the missing axis
// is 1 m.
Vec2 SpriteRenderer::drawnSize() const {
  Vec2 out = size;
  if (out.x <= 0) out.x = sprite ? sprite->width() / kPixelsPerMetre : 1;
  if (out.y <= 0) out.y = sprite ? sprite->height() / kPixelsPerMetre : 1;
  return out;
}

void SpriteRenderer::Rebuild() {
  const Vec2 s = drawnSize();
  // builtSize_ starts at -1, a size drawnSize() does not return, so the first call gets through.
  // The size is compared rather than the sprite, so a swapped picture of equal size keeps the
  // mesh.
  if (s == builtSize_ && flipX == builtFlipX_ && flipY == builtFlipY_) return;
  builtSize_ = s;
  builtFlipX_ = flipX;
  builtFlipY_ = flipY;
  Mesh& mesh = *mesh_;
  mesh.Clear();
  const float hx = s.x * 0.5f, hy = s.y * 0.5f;
  const float u0 = flipX ? 1.0f : 0.0f, u1 = 1 - u0;
  const float v0 = flipY ? 1.0f : 0.0f, v1 = 1 - v0;
  // Faces -z, towards a camera behind it looking along +z.
  mesh.positions = {{-hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}};
  mesh.uvs = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
  mesh.normals.assign(4, Vec3(0, 0, -1));
  mesh.indices = {0, 1, 2, 0, 2, 3};
  mesh.RecalculateBounds();
}

// Worked out from the size, not from mesh_, which may be empty or stale until Gather has run.
Bounds SpriteRenderer::worldBounds() const {
  const Vec2 s = drawnSize();
  Bounds local;
  local.Add({-s.x * 0.5f, -s.y * 0.5f, 0});
  local.Add({s.x * 0.5f, s.y * 0.5f, 0});
  return local.Transformed(transform().localToWorld());
}

void SpriteRenderer::Gather(const ViewInfo&, std::vector<DrawItem>& out) {
  Rebuild();
  material_.SetColor(color);
  material_.SetMainTexture(sprite);
  material_.blend = blend;
  material_.doubleSided = true;
  out.push_back(MakeItem(*mesh_, {0, 6}, material_));
}

void GroundMarks::Describe(Type<GroundMarks>& type) {
  type.Field("width", &GroundMarks::width)
      .Field("minDistance", &GroundMarks::minDistance)
      .Field("maxPoints", &GroundMarks::maxPoints)
      .Field("lift", &GroundMarks::lift)
      .Field("color", &GroundMarks::color)
      .Field("material", &GroundMarks::material)
      .Operation("EndStrip", &GroundMarks::EndStrip)
      .Operation("ClearMarks", &GroundMarks::ClearMarks);
}

bool GroundMarks::AddPoint(Vec3 position, Vec3 normal, float alpha) {
  if (stripOpen_ && !points_.empty() &&
      Maths::Distance(points_.back().position, position) < minDistance) {
    return false;
  }
  // The distance test above applies inside an open strip, so a new strip may start right beside
  // the last point. Its new number is what keeps Rebuild from joining the two.
  if (!stripOpen_) {
    ++strip_;
    stripOpen_ = true;
  }
  points_.push_back({position, Maths::Normalize(normal), Maths::Clamp01(alpha), strip_});
  // Rough until the next rebuild, but never too small for culling.
  bounds_.Add(position - Vec3(width));
  bounds_.Add(position + Vec3(width));
  // At least two points are kept, since a quad needs both its ends; this also keeps a negative
  // maxPoints from becoming a huge size_t. With maxPoints 1024, the 1025th point drops the oldest.
  const size_t limit = static_cast<size_t>(std::max(2, maxPoints));
  if (points_.size() > limit) points_.erase(points_.begin(), points_.end() - limit);
  dirty_ = true;
  return true;
}

void GroundMarks::EndStrip() { stripOpen_ = false; }

void GroundMarks::ClearMarks() {
  points_.clear();
  stripOpen_ = false;
  dirty_ = true;
  bounds_ = {};
}

void GroundMarks::Rebuild() {
  dirty_ = false;
  Mesh& mesh = *mesh_;
  mesh.Clear();
  mesh.dynamic = true;
  bounds_ = {};
  for (size_t i = 1; i < points_.size(); ++i) {
    const Point& a = points_[i - 1];
    const Point& b = points_[i];
    // Neighbours from different strips leave a gap, and a strip of one point draws nothing.
    if (a.strip != b.strip) continue;
    const Vec3 along = b.position - a.position;
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    const Point* ends[2] = {&a, &b};
    for (const Point* p : ends) {
      // Across the strip: the ground's normal crossed with the way it runs.
      const Vec3 side = Maths::Normalize(glm::cross(p->normal, along)) * (width * 0.5f);
      const Vec3 centre = p->position + p->normal * lift;
      const Color c{color.r, color.g, color.b, color.a * p->alpha};
      mesh.positions.push_back(centre - side);
      mesh.positions.push_back(centre + side);
      for (int k = 0; k < 2; ++k) {
        mesh.normals.push_back(p->normal);
        mesh.colors.push_back(c);
      }
      const float v = p == &a ? 0.0f : 1.0f;
      mesh.uvs.push_back({0, v});
      mesh.uvs.push_back({1, v});
    }
    // Corners: left and right at a, then at b; both triangles face the normal.
    for (uint32_t k : {0u, 2u, 3u, 0u, 3u, 1u}) mesh.indices.push_back(base + k);
  }
  mesh.RecalculateBounds();
  // Replaces the rough box, which only grew as points came and still covered the dropped ones.
  bounds_ = mesh.bounds;
}

void GroundMarks::Gather(const ViewInfo&, std::vector<DrawItem>& out) {
  if (dirty_) Rebuild();
  if (mesh_->indices.empty()) return;
  const Material* drawn = material.get();
  if (!drawn) {
    plain_.blend = BlendMode::kAlpha;
    drawn = &plain_;
  }
  DrawItem item;
  item.mesh = mesh_.get();
  item.range = {0, static_cast<uint32_t>(mesh_->indices.size())};
  item.material = drawn;
  item.bounds = bounds_;
  item.layer = object().layer();
  item.castShadows = false;
  item.receiveShadows = receiveShadows;
  out.push_back(item);
}

}  // namespace tipper
