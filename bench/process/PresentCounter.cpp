// libcarom_bench_present.so, preloaded (LD_PRELOAD) into a program the launcher times: the real
// carom binary, which draws from its window module, or the bare SDL program. It stands in for
// SDL_RenderPresent, hands every present on to SDL, and after the first one tells the launcher
// when that frame went out and how large it was: one "bench-first-frame-ns N WxH" line on stderr,
// N on CLOCK_MONOTONIC, the clock the launcher reads just before it starts the process. After
// CAROM_BENCH_FRAMES presents (1 when unset) it closes the window as a player would, with a quit
// event the program's next poll sees. It links nothing but libc: SDL is found where the program
// has loaded it.

#include <SDL.h>
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

/// The function of that name in the SDL the program has loaded.
void* fromSdl(const char* name) {
  static void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  void* f = sdl ? dlsym(sdl, name) : nullptr;
  if (!f) {
    std::fprintf(stderr, "carom: the present counter finds no %s in the program's SDL\n", name);
    std::abort();
  }
  return f;
}

long wantedFrames() {
  const char* text = std::getenv("CAROM_BENCH_FRAMES");
  long n = text ? std::atol(text) : 1;
  return n > 0 ? n : 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto present = reinterpret_cast<void (*)(SDL_Renderer*)>(fromSdl("SDL_RenderPresent"));
  static long presented = 0;
  static const long wanted = wantedFrames();
  present(renderer);
  if (++presented == 1) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    int w = 0, h = 0;
    reinterpret_cast<int (*)(SDL_Renderer*, int*, int*)>(fromSdl("SDL_GetRendererOutputSize"))(renderer, &w, &h);
    std::fprintf(stderr, "bench-first-frame-ns %lld %dx%d\n", static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec,
                 w, h);
    std::fflush(stderr);
  }
  if (presented == wanted) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    reinterpret_cast<int (*)(SDL_Event*)>(fromSdl("SDL_PushEvent"))(&quit);
  }
}
