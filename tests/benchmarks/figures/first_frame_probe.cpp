// Preloaded into the shipped game by the benchmark: writes when each of its
// first frames is presented, on the wall clock, and ends the process after
// the one that shows the splash. The game itself is not changed.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

/// The first frame is drawn before the splash scene is built; the second shows it.
constexpr int kFramesWanted = 2;
int presented = 0;

long long WallNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  constexpr long long kNanosecondsPerSecond = 1000000000LL;
  return now.tv_sec * kNanosecondsPerSecond + now.tv_nsec;
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(void* window) {
  using Swap = void (*)(void*);
  static auto next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  if (next) next(window);
  ++presented;
  std::fprintf(stderr, "first-frame-probe %d %lld\n", presented, WallNanoseconds());
  std::fflush(stderr);
  if (presented == kFramesWanted) _exit(0);
}
