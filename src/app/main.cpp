/*
 * Tunes the allocator first, then runs the game and returns its exit code.
 */
#include "app/game_app.h"
#include "platform/allocator.h"

int main(int argc, char** argv) {
  tipper::TuneAllocator();
  return tipper::RunGame(argc, argv);
}
