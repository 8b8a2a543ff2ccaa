#include "app/game_app.h"

#include <csignal>
#include <chrono>
#include <thread>

#include "engine/core/log.h"

namespace tipper {

void RegisterAllTypes(TypeRegistry& types) { (void)types; }

namespace {
volatile std::sig_atomic_t quitRequested = 0;
void OnSignal(int) { quitRequested = 1; }
}  // namespace

int RunGame(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  Engine engine(Engine::Options{});
  RegisterAllTypes(engine.runtime().types());
  engine.scenes().LoadScene(0);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!quitRequested) {
    auto now = Clock::now();
    engine.Step(std::chrono::duration<double>(now - last).count());
    last = now;
    std::this_thread::sleep_until(now + std::chrono::milliseconds(16));
  }
  engine.runtime().BroadcastAppQuit();
  return 0;
}

}  // namespace tipper
