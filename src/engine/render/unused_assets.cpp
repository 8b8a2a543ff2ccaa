#include "engine/render/unused_assets.h"

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "platform/allocator.h"

namespace tipper {

namespace {
/// The frame that builds a scene and the first that draws it.
constexpr int kSettleFrames = 2;
}  // namespace

UnusedAssets::UnusedAssets(Engine& engine) : engine_(engine) {
  listener_ = engine_.scenes().sceneLoaded.AddListener([this](const std::string&) {
    SceneManager& scenes = engine_.scenes();
    if (!scenes.replacedOthers()) return;
    countdown_ = scenes.keepsAssets() ? 0 : kSettleFrames;
  });
  system_ = engine_.AddSystem(Phase::kCommit, [this] { AfterFrame(); });
}

UnusedAssets::~UnusedAssets() {
  engine_.RemoveSystem(system_);
  engine_.scenes().sceneLoaded.RemoveListener(listener_);
}

void UnusedAssets::AfterFrame() {
  if (countdown_ == 0 || --countdown_ > 0) return;
  // Renderers resolve their meshes when first drawn: those not drawn yet
  // (switched off until later in the level) take theirs now, so switching
  // them on reads no file.
  for (MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>(true)) renderer->mesh();
  if (Release() > 0) ReturnFreeMemory();
}

size_t UnusedAssets::Release() {
  const size_t models = Model::ReleaseUnused();
  const size_t materials = Material::ReleaseUnused();
  return models + materials + Texture::ReleaseUnused();
}

}  // namespace tipper
