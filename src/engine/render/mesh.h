#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/maths.h"

namespace tipper {

/// An axis-aligned box; empty until something is added.
struct Bounds {
  Vec3 min{INFINITY};
  Vec3 max{-INFINITY};

  bool empty() const { return min.x > max.x; }
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  void Add(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  void Add(const Bounds& other) {
    if (other.empty()) return;
    Add(other.min);
    Add(other.max);
  }
  /// The box around this one after `matrix`.
  Bounds Transformed(const Mat4& matrix) const;
  /// Distance from a point to the box; 0 inside.
  float Distance(Vec3 point) const;
};

/// A run of indices drawn with one material.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

/// Triangles in our left-handed space. Front faces wind clockwise as seen from
/// outside, so (b - a) x (c - a) points out of the surface.
struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Color> colors;  ///< per vertex; white when empty
  std::vector<Vec2> uvs;      ///< v = 0 at the top of the picture
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;  ///< empty: one covering every index
  Bounds bounds;
  /// Meshes rebuilt every frame (particles, marks) stream their buffers.
  bool dynamic = false;

  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  size_t triangleCount() const { return indices.size() / 3; }
  size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
  SubMesh subMesh(size_t index) const;
  void RecalculateBounds();
  /// Flat normals from the triangles, for meshes built without them.
  void RecalculateNormals();
  void Clear();
  /// Call after changing the arrays, so the renderer uploads them again.
  void MarkChanged() { ++revision; }

  // A coloured box and a flat plane on y = 0, centred on the origin.
  static std::shared_ptr<Mesh> Box(Vec3 size, Color color = Color::White());
  static std::shared_ptr<Mesh> Plane(Vec2 size, Color color = Color::White());

  uint32_t revision = 1;
  /// The renderer's handles; 0 until uploaded.
  uint32_t gpuVertexArray = 0, gpuVertices = 0, gpuIndices = 0, gpuRevision = 0;
  uint32_t gpuGeneration = 0;  ///< the GL device the handles belong to
};

}  // namespace tipper
