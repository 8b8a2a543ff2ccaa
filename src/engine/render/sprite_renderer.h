#pragma once

#include <memory>

#include "engine/render/renderable.h"

namespace tipper {

/// A flat picture in the object's x-y plane, facing -z, centred on the object:
/// lamps, signs, decals.
class SpriteRenderer : public Renderable {
 public:
  static void Describe(Type<SpriteRenderer>& type);

  std::shared_ptr<Texture> sprite;
  Color color = Color::White();
  /// Metres; zero on an axis takes it from the picture at 100 pixels a metre.
  Vec2 size{0, 0};
  bool flipX = false;
  bool flipY = false;
  BlendMode blend = BlendMode::kAlpha;

  Vec2 drawnSize() const;
  Bounds worldBounds() const override;
  void Gather(const ViewInfo& view, std::vector<DrawItem>& out) override;

 private:
  void Rebuild();

  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  Material material_{Shader::kUnlit};
  Vec2 builtSize_{-1};
  bool builtFlipX_ = false, builtFlipY_ = false;
};

/// A strip of quads laid on the ground behind a moving point: skid marks and
/// the cleared road behind a snow blade. Points are kept in world space; the
/// oldest go first when there are too many.
class GroundMarks : public Renderable {
 public:
  static void Describe(Type<GroundMarks>& type);

  float width = 0.4f;        ///< metres
  float minDistance = 0.2f;  ///< metres between points of a strip
  int maxPoints = 1024;
  float lift = 0.02f;  ///< metres above the surface, against flicker
  Color color{0.1f, 0.1f, 0.1f, 0.6f};
  /// Null: plain colour, blended.
  MaterialRef material;

  /// Continues the current strip at a point of the ground with its normal;
  /// `alpha` fades this point. Returns false when too close to the last point.
  bool AddPoint(Vec3 position, Vec3 normal, float alpha = 1);
  /// The next point starts a new strip.
  void EndStrip();
  void ClearMarks();
  int pointCount() const { return static_cast<int>(points_.size()); }

  Bounds worldBounds() const override { return bounds_; }
  void Gather(const ViewInfo& view, std::vector<DrawItem>& out) override;
  /// Marks lie on the ground: they cast nothing.
  bool CastsShadows() const override { return false; }

 private:
  struct Point {
    Vec3 position;
    Vec3 normal;
    float alpha;
    uint32_t strip;
  };
  void Rebuild();

  std::vector<Point> points_;
  uint32_t strip_ = 0;
  bool stripOpen_ = false;
  bool dirty_ = false;
  Bounds bounds_;
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  Material plain_{Shader::kUnlit};
};

}  // namespace tipper
