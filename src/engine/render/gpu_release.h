#pragma once

#include <cstdint>

namespace tipper {

/// GPU objects whose owners died. Owners may die without a current context (or
/// after the renderer), so they only queue the handles; the renderer deletes them
/// at the start of its next frame.
enum class GpuObject { kTexture, kBuffer, kVertexArray, kFramebuffer, kRenderbuffer };

/// Each GL device (context) is a new generation. Handles belong to the one that
/// made them: a later context neither deletes nor uses them.
void ReleaseGpuObject(GpuObject kind, uint32_t handle, uint32_t generation);

}  // namespace tipper
