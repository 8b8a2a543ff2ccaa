#pragma once

#include <memory>

#include "engine/scene/engine.h"

namespace tipper {

/// Registers every component type of the engine and the game.
void RegisterAllTypes(TypeRegistry& types);

/// The game as shipped: starts at the splash and runs until asked to quit.
int RunGame(int argc, char** argv);

}  // namespace tipper
