/*
 * Asks the engine's template store to instantiate templatePath, and logs an error naming this
 * component when there is no engine or nothing was made.
 */
#include "game/services/open_template.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace tipper {

void OpenTemplate::Describe(Type<OpenTemplate>& type) {
  type.Field("templatePath", &OpenTemplate::templatePath).Operation("Open", &OpenTemplate::Open);
}

void OpenTemplate::Open() {
  if (!Engine::Exists() || !Engine::Get().templates().Instantiate(templatePath)) {
    Log::Error("{}: no template {} to open", Path(), templatePath);
  }
}

}  // namespace tipper
