#pragma once

#include <initializer_list>

namespace platform {

/// The phone's vibration motor. Where there is none (a desktop, a headless run, a browser
/// without navigator.vibrate) it does nothing, which is what this base does.
class Haptics {
 public:
  virtual ~Haptics() = default;
  /// Buzzes and pauses by turns, in milliseconds, starting with a buzz; returns at once. Called
  /// on the main thread from a frame or a physics step; may not block.
  virtual void buzz(std::initializer_list<int> pattern) { (void)pattern; }
};

}  // namespace platform
