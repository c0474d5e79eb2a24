#pragma once

#include <optional>

namespace platform {

/// A window's size and place on the desktop, in window coordinates, and whether it fills its
/// screen. While it does, the size and place are the ones it goes back to.
struct WindowPlacement {
  int width = 1280;
  int height = 720;
  std::optional<int> x;  // unset: centred on the screen
  std::optional<int> y;
  bool fullscreen = false;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

}  // namespace platform
