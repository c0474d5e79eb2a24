// The bare SDL page the browser build is measured against: built with the same emscripten and
// the same SDL, it does the least a page does to show a frame the way the game does (the same
// subsystems, canvas, window and renderer flags), one clear and one present, and tells the page
// (window.caromFirstFrame) as the game does.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>

namespace {

EM_JS(void, tellFirstFrame, (), {
  if (Module.caromFirstFrame) Module.caromFirstFrame();
});

SDL_Renderer* renderer = nullptr;

void frame() {
  SDL_SetRenderDrawColor(renderer, 13, 17, 23, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
}

}  // namespace

int main() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "carom: no display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("carom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
  if (!window) return 1;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return 1;
  frame();
  tellFirstFrame();
  // Cleared frames from then on, as a page that stays open does.
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
