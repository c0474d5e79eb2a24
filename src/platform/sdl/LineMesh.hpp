#pragma once

#include <SDL.h>

#include <vector>

#include "platform/scene/Input.hpp"

namespace platform {

/// The triangles of a drawn line in screen pixels: one band through the points, mitred at the
/// bends, its width going evenly from start to end along its length, and an optional half-disc
/// fan at each end.
class LineMesh {
 public:
  struct Style {
    double startWidth = 1;
    double endWidth = 1;
    int capVertices = 0;  // arc vertices between the two corners of an end; 0 keeps it square
    SDL_Color color{255, 255, 255, 255};
  };

  /// Triangles, three vertices each, ready for SDL_RenderGeometry; empty when nothing shows.
  static std::vector<SDL_Vertex> build(const std::vector<ScreenPoint>& points, const Style& style);
};

}  // namespace platform
