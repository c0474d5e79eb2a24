// The game's page as the browser benches run it: the game itself, with its draw calls caught on
// their way into SDL (the linker's --wrap), so the same page can catch one frame of the game and
// draw exactly those calls again, bare, on the same renderer and textures; and the heap, as the
// allocator sees it. bench/web/run.mjs times the frames from the page's main-loop hooks.
#include <SDL.h>
#include <emscripten.h>
#include <malloc.h>

#include <cstdio>

#include "DrawRecorder.hpp"

extern "C" {
void __real_SDL_RenderPresent(SDL_Renderer* renderer);
}

namespace {
bench::DrawRecorder recorder;
SDL_Renderer* lastRenderer = nullptr;
int catchFrames = 0;  // 2: catch the next whole frame; 1: catching it
}  // namespace

extern "C" {

void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
  lastRenderer = renderer;
  if (catchFrames == 1) recorder.stop();
  if (catchFrames > 0 && --catchFrames == 1) recorder.start();
  __real_SDL_RenderPresent(renderer);
}

/// Catches the game's next whole frame.
EMSCRIPTEN_KEEPALIVE void carom_bench_catch() { catchFrames = 2; }

/// Draws the caught frame again, bare, and presents it; the number of draw calls it made.
EMSCRIPTEN_KEEPALIVE int carom_bench_bare_frame() {
  if (!lastRenderer || catchFrames > 0) return 0;
  recorder.replay(lastRenderer);
  return static_cast<int>(recorder.calls());
}

/// The heap in use and the heap in all, in bytes: "used total".
EMSCRIPTEN_KEEPALIVE const char* carom_bench_heap() {
  static char text[64];
  struct mallinfo m = mallinfo();
  std::snprintf(text, sizeof text, "%zu %zu", static_cast<std::size_t>(m.uordblks), static_cast<std::size_t>(m.arena));
  return text;
}
}
