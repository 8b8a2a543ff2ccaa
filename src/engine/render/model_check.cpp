#include "engine/render/model_check.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "platform/log_sink.h"

namespace tipper {

namespace {

void CheckModels(AssetCheckRun& run) {
  for (const CheckedRoot& checked : run.roots()) {
    for (const MeshRenderer* renderer :
         checked.root->GetComponentsInChildren<MeshRenderer>(/*includeInactive=*/true)) {
      if (renderer->model.empty()) continue;
      // A model that fails is logged once and remembered: later renderers of it
      // hear no log line, so the check words its own.
      std::string why = fmt::format("Model {}: cannot be loaded", renderer->model);
      int sink = AddLogSink([&](LogLevel level, std::string_view line) {
        if (level >= LogLevel::kWarning) why = line;
      });
      std::shared_ptr<Model> model = Model::Load(renderer->model);
      RemoveLogSink(sink);
      const SceneObject* object = &renderer->object();
      if (!model) {
        run.Problem(checked.file, object, "MeshRenderer.model", why);
      } else if (!renderer->node.empty() && !model->FindNode(renderer->node)) {
        run.Problem(checked.file, object, "MeshRenderer.node",
                    fmt::format("{} has no node \"{}\"", renderer->model, renderer->node));
      }
    }
  }
}

}  // namespace

AssetChecker ModelChecker() { return {{}, CheckModels}; }

}  // namespace tipper
