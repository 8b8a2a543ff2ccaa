/*
 * Holds the geometry work behind meshes and their bounds, and builds simple boxes and planes. The
 * shape builders append faces through AddQuad, then call RecalculateBounds, since the bounds don't
 * follow the arrays by themselves. The destructor hands the GPU handles to ReleaseGpuObject.
 */
#include "engine/render/mesh.h"

#include "engine/render/gpu_release.h"

namespace tipper {

Bounds Bounds::Transformed(const Mat4& matrix) const {
  Bounds out;
  // An empty box has infinite corners, which a matrix would turn into NaN.
  if (empty()) return out;
  for (int corner = 0; corner < 8; ++corner) {
    // The bits of `corner` pick the sides: 5 is 101 in binary, so max.x, min.y, max.z.
    Vec3 p{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
    out.Add(Vec3(matrix * Vec4(p, 1)));
  }
  return out;
}

float Bounds::Distance(Vec3 point) const {
  if (empty()) return INFINITY;
  // Box 0 to 1, point (4, 0.5, 0.5): the nearest point is (1, 0.5, 0.5), so the distance is 3.
  Vec3 nearest = glm::clamp(point, min, max);
  return glm::length(point - nearest);
}

Mesh::~Mesh() {
  if (gpuVertexArray) ReleaseGpuObject(GpuObject::kVertexArray, gpuVertexArray, gpuGeneration);
  if (gpuVertices) ReleaseGpuObject(GpuObject::kBuffer, gpuVertices, gpuGeneration);
  if (gpuIndices) ReleaseGpuObject(GpuObject::kBuffer, gpuIndices, gpuGeneration);
}

SubMesh Mesh::subMesh(size_t index) const {
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  return index < subMeshes.size() ? subMeshes[index] : SubMesh{};
}

void Mesh::RecalculateBounds() {
  bounds = {};
  for (Vec3 p : positions) bounds.Add(p);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vec3(0));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec3 a = positions[indices[i]], b = positions[indices[i + 1]],
               c = positions[indices[i + 2]];
    // The cross product is twice the triangle's area long, so at a shared vertex larger triangles
    // weigh more until the last loop normalises the sum.
    const Vec3 n = glm::cross(b - a, c - a);
    for (size_t k = 0; k < 3; ++k) normals[indices[i + k]] += n;
  }
  for (Vec3& n : normals) n = Maths::Normalize(n);
}

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  colors.clear();
  uvs.clear();
  indices.clear();
  subMeshes.clear();
  bounds = {};
  MarkChanged();
}

namespace {

/// One flat face: corner, then the two edge vectors; (u x v) is the outward normal.
void AddQuad(Mesh& mesh, Vec3 corner, Vec3 u, Vec3 v, Color color) {
  const auto base = static_cast<uint32_t>(mesh.positions.size());
  const Vec3 normal = Maths::Normalize(glm::cross(u, v));
  const Vec3 points[4] = {corner, corner + u, corner + u + v, corner + v};
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    mesh.positions.push_back(points[i]);
    mesh.normals.push_back(normal);
    mesh.colors.push_back(color);
    mesh.uvs.push_back(uvs[i]);
  }
  // Corners 0, 1, 2 give u x (u + v) = u x v, so the winding agrees with the normal; swapping u
  // and v would turn the face round.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(Vec3 size, Color color) {
  auto mesh = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  // Faces share no vertices, so edges stay sharp: 24 vertices, 36 indices.
  const Vec3 x{size.x, 0, 0}, y{0, size.y, 0}, z{0, 0, size.z};
  AddQuad(*mesh, {-h.x, -h.y, -h.z}, y, x, color);  // front, facing -z
  AddQuad(*mesh, {h.x, -h.y, h.z}, y, -x, color);   // back, +z
  AddQuad(*mesh, {-h.x, -h.y, h.z}, y, -z, color);  // left, -x
  AddQuad(*mesh, {h.x, -h.y, -h.z}, y, z, color);   // right, +x
  AddQuad(*mesh, {-h.x, h.y, -h.z}, z, x, color);   // top, +y
  AddQuad(*mesh, {-h.x, -h.y, h.z}, -z, x, color);  // bottom, -y
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane(Vec2 size, Color color) {
  auto mesh = std::make_shared<Mesh>();
  AddQuad(*mesh, {-size.x * 0.5f, 0, -size.y * 0.5f}, {0, 0, size.y}, {size.x, 0, 0}, color);
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace tipper
