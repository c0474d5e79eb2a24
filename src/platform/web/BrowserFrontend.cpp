#include "platform/web/BrowserFrontend.hpp"

#include <emscripten.h>

#include "platform/scene/Game.hpp"
#include "platform/web/BrowserLoop.hpp"

namespace platform {

namespace {
// Half a second of still frames at 60 a second: a table at rest, not a pause between two moves.
constexpr int kStillFramesToRest = 30;
// The page takes the time of the first frame, for the load-time bench and the tests.
EM_JS(void, tellFirstFrame, (), {
  if (Module.caromFirstFrame) Module.caromFirstFrame();
});
EM_JS(int, restPending, (), { return Module.caromRestPending ? 1 : 0; });
// A bench that times the drawing itself has every frame drawn (window.caromEveryFrame).
EM_JS(int, drawsEveryFrame, (), { return window.caromEveryFrame ? 1 : 0; });
}  // namespace

BrowserFrontend::BrowserFrontend(int width, int height, std::filesystem::path assetsRoot)
    : SdlFrontend(width, height, false, std::move(assetsRoot)), holding_(restPending() != 0) {
  skipsStillFrames_ = drawsEveryFrame() == 0;
}

void BrowserFrontend::idle(Game& game) {
  // The browser calls again at its next frame, and not at all while the page is hidden.
  present(game);
}

void BrowserFrontend::present(Game& game) {
  SdlFrontend::present(game);
  stillFrames_ = lastDrawn_ || game.input().pointerHeld() || holding_ ? 0 : stillFrames_ + 1;
  bool resting = stillFrames_ >= kStillFramesToRest;
  if (resting != resting_) BrowserLoop::rest(resting);
  resting_ = resting;
  if (shown_) return;
  shown_ = true;
  tellFirstFrame();
  // The browser shows the frame once this frame callback returns; a timer of 0 ms runs after.
  emscripten_async_call(
      [](void* self) {
        auto* frontend = static_cast<BrowserFrontend*>(self);
        if (frontend->afterFirstFrame) frontend->afterFirstFrame();
      },
      this, 0);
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
