#include "platform/sdl/SdlFrontend.hpp"

#include <SDL_image.h>

#include "platform/Game.hpp"
#include "platform/sdl/FontLocator.hpp"
#include "platform/sdl/SdlError.hpp"

namespace platform {

SdlFrontend::SdlFrontend(int width, int height, bool fullscreen, std::filesystem::path assetsRoot)
    : assets_(std::move(assetsRoot)) {
  std::filesystem::path font = FontLocator::dejaVuSansBold();  // before a window flashes up for nothing
  openWindow(width, height, fullscreen);
  openRenderer();
  sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_.get(), assets_, font);
  lastCounter_ = SDL_GetPerformanceCounter();
}

void SdlFrontend::openWindow(int width, int height, bool fullscreen) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow("carom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
  if (!window_) throw SdlError(std::string("no display: ") + SDL_GetError());
}

void SdlFrontend::openRenderer() {
  // Smooth scaling for turned sprites; unturned ones are rasterized at their drawn size anyway.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) throw SdlError(std::string("no renderer: ") + SDL_GetError());
}

WindowScale SdlFrontend::scale() const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  return {ww, wh, width(), height()};
}

int SdlFrontend::width() const {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return w;
}

int SdlFrontend::height() const {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return h;
}

InputFrame SdlFrontend::poll() {
  WindowScale now = scale();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) closeRequested_ = true;
    if (auto input = translator_.translate(event, now)) queue_.push(*input);
  }
  return queue_.next();
}

double SdlFrontend::measureFrame() {
  std::uint64_t now = SDL_GetPerformanceCounter();
  double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return seconds;
}

void SdlFrontend::present(Game& game) {
  lastGame_ = &game;
  sceneRenderer_->draw(game, game.stepFraction());
  SDL_RenderPresent(renderer_.get());
}

std::optional<std::string> SdlFrontend::screenshot(const std::filesystem::path& file) {
  // After a present the back buffer holds nothing defined, so the frame is drawn once more; at
  // the state itself rather than between steps, so a replay's screenshot does not depend on how
  // long its frames took.
  if (lastGame_) sceneRenderer_->draw(*lastGame_, 1.0);
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 24, SDL_PIXELFORMAT_RGB24));
  if (!shot) return std::string("cannot make the screenshot: ") + SDL_GetError();
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0)
    return std::string("cannot read the screen: ") + SDL_GetError();
  if (IMG_SavePNG(shot.get(), file.string().c_str()) != 0)
    return "cannot write " + file.string() + ": " + IMG_GetError();
  return std::nullopt;
}

}  // namespace platform
