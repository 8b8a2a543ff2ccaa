/*
 * Builds a ground strip mesh from pairs of left and right points. AddSkidMark stores each accepted
 * mark in a vector that becomes a ring once it holds maxMarks, then has the whole mesh rebuilt
 * from the stored marks. The caller keeps the returned index and passes it back to extend the same
 * strip.
 */
#include "game/gameplay/machines/road_marks.h"

#include "engine/core/object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace tipper {

void RoadMarks::Describe(Type<RoadMarks>& type) {
  type.Field("markWidth", &RoadMarks::markWidth)
      .Field("minDistance", &RoadMarks::minDistance)
      .Field("maxMarks", &RoadMarks::maxMarks)
      .Field("color", &RoadMarks::color);
}

void RoadMarks::OnCreate() {
  mesh_ = std::make_shared<Mesh>();
  mesh_->dynamic = true;
  if (auto* renderer = GetComponent<MeshRenderer>()) renderer->SetMesh(mesh_);
}

int RoadMarks::AddSkidMark(Vec3 left, Vec3 right, Vec3 normal, float intensity, int lastIndex) {
  bool joined = lastIndex >= 0 && lastIndex < static_cast<int>(marks_.size());
  float v = 0;
  if (joined) {
    const Mark& last = marks_[lastIndex];
    float step = Maths::Length((left + right) * 0.5f - (last.left + last.right) * 0.5f);
    if (step < minDistance) return lastIndex;
    v = last.v + step;
  }
  Mark mark{left + normal * kLift,     right + normal * kLift,  normal,
            Maths::Clamp01(intensity), joined ? lastIndex : -1, v};
  int index;
  // The floor of 1 means the vector is never empty in the other branch, where its size is the
  // divisor.
  if (static_cast<int>(marks_.size()) < std::max(1, maxMarks)) {
    marks_.push_back(mark);
    index = static_cast<int>(marks_.size()) - 1;
  } else {
    // Full: the oldest mark gives its slot, and whatever joined it starts afresh.
    index = first_;
    first_ = (first_ + 1) % static_cast<int>(marks_.size());
    for (Mark& m : marks_) {
      if (m.previous == index) m.previous = -1;
    }
    // When the mark to extend is the one being overwritten, the link would point at the new mark
    // itself, so it starts a strip instead.
    if (mark.previous == index) mark.previous = -1;
    marks_[index] = mark;
  }
  Rebuild();
  return index;
}

void RoadMarks::Rebuild() {
  if (!mesh_) return;
  Mesh& m = *mesh_;
  m.Clear();
  m.dynamic = true;
  // The mesh lives in world space: the strip's object stays at the origin.
  for (const Mark& mark : marks_) {
    if (mark.previous < 0) continue;
    const Mark& a = marks_[mark.previous];
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (const Mark* end : {&a, &mark}) {
      Color c = color;
      c.a *= end->intensity;
      m.positions.push_back(end->left);
      m.positions.push_back(end->right);
      m.normals.push_back(end->normal);
      m.normals.push_back(end->normal);
      m.colors.push_back(c);
      m.colors.push_back(c);
      // One texture repeat covers markWidth metres: at width 3, a mark 6 metres along gets v = 2.
      // A width of 0 gives 0 rather than a division by zero.
      float v = markWidth > 0 ? end->v / markWidth : 0;
      m.uvs.push_back({0, v});
      m.uvs.push_back({1, v});
    }
    // Both windings, so the strip shows whichever way the loader drove.
    for (uint32_t i : {0u, 2u, 1u, 1u, 2u, 3u, 0u, 1u, 2u, 1u, 3u, 2u})
      m.indices.push_back(base + i);
  }
  m.RecalculateBounds();
  m.MarkChanged();
}

}  // namespace tipper
