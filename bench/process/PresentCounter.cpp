// Linked into carom_bench_game, which is the game's own src/app/main.cpp and libraries with
// SDL_RenderPresent caught on its way into SDL (the linker's --wrap). After the first present it
// tells the launcher when that frame went out and how large it was: one "bench-first-frame-ns N
// WxH" line on stderr, N on CLOCK_MONOTONIC, the clock the launcher reads just before it starts
// the process. After
// CAROM_BENCH_FRAMES presents (1 when unset) it closes the window as a player would, with a quit
// event the game's next poll sees.

#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

extern "C" {

void __real_SDL_RenderPresent(SDL_Renderer* renderer);

void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
  static long presented = 0;
  static const long wanted = [] {
    const char* text = std::getenv("CAROM_BENCH_FRAMES");
    long n = text ? std::atol(text) : 1;
    return n > 0 ? n : 1;
  }();
  __real_SDL_RenderPresent(renderer);
  if (++presented == 1) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    std::fprintf(stderr, "bench-first-frame-ns %lld %dx%d\n", static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec,
                 w, h);
    std::fflush(stderr);
  }
  if (presented == wanted) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

}  // extern "C"
