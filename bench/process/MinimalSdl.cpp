// carom_bench_minimal_sdl: the least an SDL program does to show a frame the way the game does:
// the same subsystems, window and renderer, one picture made into a texture the way the game
// makes its sprites, and each frame a clear, that texture drawn blended over the whole window and
// a present. Drawing a texture at all makes the driver compile its textured drawing on the first
// frame, as the game's first frame does; a program that only clears never pays that. With
// --frames N it goes on presenting such frames, polling events between them, for N frames in all.
// The launcher times it as it times the game, with the present counter preloaded.
//
//   carom_bench_minimal_sdl [--size WxH] [--frames N]

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

/// A 256x256 picture of soft colour in the sprites' pixel format, made into a blended texture.
SDL_Texture* picture(SDL_Renderer* renderer) {
  constexpr int kSide = 256;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  auto* pixels = static_cast<Uint8*>(surface->pixels);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      Uint8* p = pixels + y * surface->pitch + x * 4;
      p[0] = static_cast<Uint8>(x), p[1] = static_cast<Uint8>(y), p[2] = 96, p[3] = 224;
    }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

void frame(SDL_Renderer* renderer, SDL_Texture* texture) {
  SDL_SetRenderDrawColor(renderer, 13, 17, 23, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
  int width = 1280, height = 720, frames = 1;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
      ++i;
    else if (std::strcmp(argv[i], "--frames") == 0)
      frames = std::atoi(argv[++i]);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "carom: no display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("carom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_Texture* texture = picture(renderer);
  if (!texture) return 1;
  frame(renderer, texture);  // its present reports the first frame (bench/process/PresentCounter.cpp)
  for (int i = 1; i < frames; ++i) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    frame(renderer, texture);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
