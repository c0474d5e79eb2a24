/*
 * Brings up SDL video and events, then SDL_image, then SDL_ttf, and takes them down in reverse.
 */
#include "platform/sdl/SdlVideo.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/sdl/SdlError.hpp"

namespace platform {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
}

SdlVideo::SdlVideo() {
  if (SDL_InitSubSystem(kSubsystems) != 0) throw SdlError(std::string("no display: ") + SDL_GetError());
  IMG_Init(IMG_INIT_PNG);  // screenshots; SVG needs no loader
  if (TTF_Init() != 0) {
    // Copied before the cleanup calls can replace the message; the destructor does not run when a
    // constructor throws.
    std::string why = TTF_GetError();
    IMG_Quit();
    SDL_QuitSubSystem(kSubsystems);
    throw SdlError("cannot start SDL_ttf: " + why);
  }
}

SdlVideo::~SdlVideo() {
  TTF_Quit();
  IMG_Quit();
  SDL_QuitSubSystem(kSubsystems);
}

}  // namespace platform
