#pragma once

#include <functional>

namespace platform {

/// The game's loop as a browser runs it: the page may not be held, so every pass of the loop is
/// called back by the browser. Live play takes one pass per displayed frame
/// (requestAnimationFrame). A replay goes frames back to back, as headless on a desktop, in
/// slices of a few milliseconds with the page's own work in between, so its output shows as it
/// comes and the tab stays responsive.
class BrowserLoop {
 public:
  enum class Pace { Display, BackToBack };
  /// `pass` runs one pass and says whether the loop goes on; `ended` runs once after the last.
  /// Both run inside the browser's callback and may not wait.
  static void start(Pace pace, std::function<bool()> pass, std::function<void()> ended);
  /// Live play whose screen has stood still a while goes at a few passes a second, so game time
  /// and the sequences go on while the page gives the phone's CPU back; false goes back to a
  /// pass every displayed frame. Takes effect from the next pass.
  static void rest(bool resting);
  /// Input came in while resting: the pass waiting on the rest's timer comes at the next
  /// displayed frame instead, and every displayed frame has one again. For the page's event
  /// handlers, between passes.
  static void wake();

 private:
  BrowserLoop(Pace pace, std::function<bool()> pass, std::function<void()> ended)
      : pace_(pace), pass_(std::move(pass)), ended_(std::move(ended)) {}
  static void tick(void* self);
  Pace pace_;
  std::function<bool()> pass_;
  std::function<void()> ended_;
};

}  // namespace platform
