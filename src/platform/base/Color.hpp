#pragma once

namespace platform {

/// Linear 0..1 colour with alpha.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};

}  // namespace platform
