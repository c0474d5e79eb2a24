#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

/// A timed sequence: a coroutine that waits in seconds of game time (`co_await wait(1.5f)`).
/// It does nothing until its scene starts it, and it ends with its scene.
class Sequence {
 public:
  struct promise_type {
    float pendingWait = 0;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  /// Runs the coroutine up to its next wait; returns the seconds it asked to wait.
  /// Touches nothing of this object after resuming: the coroutine may start other sequences,
  /// which can move this one in its runner's list.
  float resume() {
    Handle h = handle_;
    h.promise().pendingWait = 0;
    h.resume();
    return h.promise().pendingWait;
  }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Suspends the sequence for the given seconds of game time.
struct wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().pendingWait = seconds; }
  void await_resume() const noexcept {}
};

}  // namespace platform
