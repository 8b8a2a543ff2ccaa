/*
 * Enters the render components and settings into the registry it is given, each under a string
 * name.
 */
#include "engine/render/register_render_types.h"

#include "engine/core/type.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace tipper {

// The string is given apart from the class, so renaming a class leaves its registered name as it
// was.
void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Register<Camera>("Camera");
  registry.Register<Light>("Light");
  registry.Register<RenderSettings>("RenderSettings");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<GroundMarks>("GroundMarks");
}

}  // namespace tipper
