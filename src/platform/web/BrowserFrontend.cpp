#include "platform/web/BrowserFrontend.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <vector>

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
// The page measures env(safe-area-inset-*) on an element of its own (caromPage.safeArea).
EM_JS(double, safeInset, (int side), {
  const page = window.caromPage;
  const area = page && page.safeArea ? page.safeArea() : null;
  return area ? [ area.left, area.right, area.top, area.bottom ][side] || 0 : 0;
});

// Not every browser has it (Safari has none); a call it refuses does nothing either.
EM_JS(void, vibrate, (const int* pattern, int count), {
  if (!navigator.vibrate) return;
  try {
    navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
  } catch (e) {
  }
});
EM_JS(int, restPending, (), { return Module.caromRestPending ? 1 : 0; });
// A bench that times the drawing itself has every frame drawn (window.caromEveryFrame).
EM_JS(int, drawsEveryFrame, (), { return window.caromEveryFrame ? 1 : 0; });
}  // namespace

// The browser's own ratio while the canvas holds it, to within its rounding to whole pixels;
// without WebGL the canvas is drawn at CSS pixels, and then the ratio is what it really holds.
double BrowserFrontend::pixelRatio() const {
  double ratio = emscripten_get_device_pixel_ratio();
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  if (cssWidth <= 0 || std::abs(width() - ratio * cssWidth) < 1.5) return ratio;
  return width() / cssWidth;
}

SafeArea BrowserFrontend::safeArea() const {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  double k = cssWidth > 0 ? width() / cssWidth : 1;
  return {safeInset(0) * k, safeInset(1) * k, safeInset(2) * k, safeInset(3) * k};
}

void BrowserFrontend::Vibrator::buzz(std::initializer_list<int> pattern) {
  std::vector<int> kept(pattern);
  vibrate(kept.data(), static_cast<int>(kept.size()));
}

void BrowserFrontend::touch(int kind, int finger, double cssX, double cssY) {
  if (kind == 0) {
    if (fingerDown_) return;
    fingerDown_ = true;
    finger_ = finger;
  } else if (!fingerDown_ || finger != finger_) {
    return;
  }
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  if (cssWidth <= 0 || cssHeight <= 0) return;
  wake();
  ScreenPoint at{cssX * width() / cssWidth, cssY * height() / cssHeight};
  using Kind = InputQueue::Kind;
  if (kind == 2) fingerDown_ = false;
  queuePointer({kind == 0 ? Kind::Down : kind == 1 ? Kind::Move : Kind::Up, at});
}

BrowserFrontend::BrowserFrontend(int width, int height, std::filesystem::path assetsRoot)
    : SdlFrontend(WindowPlacement{width, height, std::nullopt, std::nullopt, false}, std::move(assetsRoot),
                  Fit::AsAsked, WorkerRaster::available()),
      holding_(restPending() != 0) {
  skipsStillFrames_ = drawsEveryFrame() == 0;
  if (WorkerRaster::available()) {
    sceneRenderer().sprites().sendAwayTo(&rasters_);
    waitsForPictures_ = true;
  }
}

void BrowserFrontend::beforeFirstFrame(const Game& game) {
  if (waitsForPictures_) prepareFirstFrame(game);
}

void BrowserFrontend::idle(Game& game) {
  // The browser calls again at its next frame, and not at all while the page is hidden.
  present(game);
}

void BrowserFrontend::present(Game& game) {
  SdlFrontend::present(game);
  // A frame waiting for its pictures is tried again at the next displayed frame, not at rest's pace.
  bool waiting = sceneRenderer().waiting();
  stillFrames_ = lastDrawn_ || waiting || game.input().pointerHeld() || holding_ ? 0 : stillFrames_ + 1;
  bool resting = stillFrames_ >= kStillFramesToRest;
  if (resting != resting_) BrowserLoop::rest(resting);
  resting_ = resting;
  if (shown_ || waiting) return;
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
  wake();
}

void BrowserFrontend::wake() {
  stillFrames_ = 0;
  if (!resting_) return;
  resting_ = false;
  BrowserLoop::wake();
}

}  // namespace platform
