#pragma once

#include <SDL.h>

#include <vector>

#include "platform/scene/Input.hpp"

namespace platform {

/// The triangles of a drawn line in screen pixels: one band through the points, mitred at the
/// bends, its width going evenly from start to end along its length, and an optional half-disc
/// fan at each end. A mesh keeps its buffers from one line to the next, so that drawing the aim
/// line every frame allocates nothing once a line of that many points has been built.
class LineMesh {
 public:
  struct Style {
    double startWidth = 1;
    double endWidth = 1;
    int capVertices = 0;  // arc vertices between the two corners of an end; 0 keeps it square
    SDL_Color color{255, 255, 255, 255};
  };

  /// Room for the aim line and its round caps from the start, so even the first line drawn in
  /// play allocates nothing.
  LineMesh();

  /// Triangles, three vertices each, ready for SDL_RenderGeometry; empty when nothing shows.
  /// They stay valid until the next build.
  const std::vector<SDL_Vertex>& build(const std::vector<ScreenPoint>& points, const Style& style);

 private:
  void triangle(ScreenPoint a, ScreenPoint b, ScreenPoint c, SDL_Color color);
  void cap(std::size_t end, std::size_t inner, double radius, int arcVertices, SDL_Color color);

  std::vector<ScreenPoint> points_;  // the line's points, none twice in a row
  std::vector<double> half_;         // half the band's width at each of them
  std::vector<SDL_Vertex> triangles_;
};

}  // namespace platform
