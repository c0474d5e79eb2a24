/*
 * Gives each SDL and SDL_ttf handle a single owner by pairing unique_ptr with the matching release
 * function, fixed at compile time. Such a pointer must be gone before its library shuts down,
 * since the release still calls into it.
 */
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace platform {

/// Frees an SDL object with the library's own release function.
template <auto Release>
struct SdlRelease {
  template <class T>
  void operator()(T* p) const {
    if (p) Release(p);
  }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlRelease<SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlRelease<SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlRelease<SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlRelease<SDL_FreeSurface>>;
using FontPtr = std::unique_ptr<TTF_Font, SdlRelease<TTF_CloseFont>>;
using WavPtr = std::unique_ptr<Uint8, SdlRelease<SDL_FreeWAV>>;
using AudioStreamPtr = std::unique_ptr<SDL_AudioStream, SdlRelease<SDL_FreeAudioStream>>;

}  // namespace platform
