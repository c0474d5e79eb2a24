#pragma once

#include <sys/types.h>

#include <string>

/// An X server of its own in memory (Xvfb), for the game's real window on a machine without a
/// screen. Each one takes the next free display number.
class VirtualDisplay {
 public:
  /// Whether Xvfb is installed at all; without it the tests that need a real window skip.
  static bool available();

  /// Starts the server with one screen of that size and waits until it takes clients.
  VirtualDisplay(int width, int height);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  /// What DISPLAY is set to, e.g. ":1"; empty when the server did not come up.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};
