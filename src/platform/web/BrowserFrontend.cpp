#include "platform/web/BrowserFrontend.hpp"

namespace platform {

BrowserFrontend::BrowserFrontend(int width, int height, std::filesystem::path assetsRoot)
    : SdlFrontend(width, height, false, std::move(assetsRoot)) {}

void BrowserFrontend::idle(Game& game) {
  // The browser calls again at its next frame, and not at all while the page is hidden.
  present(game);
}

void BrowserFrontend::setAway(bool away) {
  bool wasPaused = paused();
  away_ = away;
  if (paused() != wasPaused && onFocusChanged) onFocusChanged(!paused());
}

void BrowserFrontend::pressBack() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  event.key.keysym.sym = SDLK_AC_BACK;
  SDL_PushEvent(&event);
}

}  // namespace platform
