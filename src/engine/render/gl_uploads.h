#pragma once

#include <cstdint>

namespace tipper {
struct Mesh;
class Texture;
}  // namespace tipper

// Putting textures and meshes on the GPU, for the device. `generation` is the
// context's: a handle made by an earlier context is neither used nor deleted.
namespace tipper::gl {

/// Uploads the texture's pixels when they changed since the last upload; a
/// render target gets its colour texture, depth buffer and framebuffer once,
/// and `restoreFramebuffer` is bound again after.
void Upload(Texture& texture, uint32_t generation, uint32_t restoreFramebuffer);

/// Uploads the mesh's vertices and indices when they changed since the last upload.
void Upload(Mesh& mesh, uint32_t generation);

}  // namespace tipper::gl
