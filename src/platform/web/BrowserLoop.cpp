#include "platform/web/BrowserLoop.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

namespace platform {

namespace {
// A slice of replay frames leaves the page this much of every 16 ms to itself.
constexpr double kSliceMilliseconds = 12;
// A still screen is looked at again this often: what starts moving by itself (a notice fading
// in) or a touch shows at most this late.
constexpr int kRestMilliseconds = 150;
}  // namespace

void BrowserLoop::start(Pace pace, std::function<bool()> pass, std::function<void()> ended) {
  // Lives until the loop ends; the browser holds only this pointer.
  auto* loop = new BrowserLoop(pace, std::move(pass), std::move(ended));
  emscripten_set_main_loop_arg(&BrowserLoop::tick, loop, 0, 0);
  if (pace == Pace::BackToBack) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}

void BrowserLoop::rest(bool resting) {
  if (resting)
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kRestMilliseconds);
  else
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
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
  std::unique_ptr<BrowserLoop> done(loop);
  done->ended_();
}

}  // namespace platform
