#include "platform/web/BrowserLoop.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

namespace platform {

namespace {
// A slice of replay frames leaves the page this much of every 16 ms to itself.
constexpr double kSliceMilliseconds = 12;
// A still screen is looked at again this often: what starts moving by itself (a notice fading
// in) shows at most this late. The player's input wakes the loop at once (wake).
constexpr int kRestMilliseconds = 150;
// Between start and the last pass: a loop that ended has nothing to wake.
bool running = false;
}  // namespace

void BrowserLoop::start(Pace pace, std::function<bool()> pass, std::function<void()> ended) {
  // Lives until the loop ends; the browser holds only this pointer.
  auto* loop = new BrowserLoop(pace, std::move(pass), std::move(ended));
  running = true;
  if (pace == Pace::BackToBack) {
    emscripten_set_main_loop_arg(&BrowserLoop::tick, loop, 0, 0);
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return;
  }
  // The first pass comes once the page has taken in what arrived while the game started (the
  // pictures of its first frame, from the raster workers), not at the next displayed frame,
  // which the browser may run before them.
  emscripten_async_call(
      [](void* self) {
        auto* loop = static_cast<BrowserLoop*>(self);
        emscripten_set_main_loop_arg(&BrowserLoop::tick, loop, 0, 0);
        tick(loop);
      },
      loop, 0);
}

void BrowserLoop::rest(bool resting) {
  if (resting)
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kRestMilliseconds);
  else
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

// A new timing takes effect only once the pass already scheduled has run; a pause and a resume
// drop that pass and schedule the next at once.
void BrowserLoop::wake() {
  if (!running) return;
  emscripten_pause_main_loop();
  emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  emscripten_resume_main_loop();
}

void BrowserLoop::tick(void* self) {
  auto* loop = static_cast<BrowserLoop*>(self);
  bool goesOn = true;
  if (loop->pace_ == Pace::Display) {
    goesOn = loop->pass_();
  } else {
    double until = emscripten_get_now() + kSliceMilliseconds;
    while (goesOn && emscripten_get_now() < until) goesOn = loop->pass_();
  }
  if (goesOn) return;
  emscripten_cancel_main_loop();
  running = false;
  std::unique_ptr<BrowserLoop> done(loop);
  done->ended_();
}

}  // namespace platform
