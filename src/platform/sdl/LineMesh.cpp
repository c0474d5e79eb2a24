#include "platform/sdl/LineMesh.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

struct V {
  double x = 0, y = 0;
  V operator+(V o) const { return {x + o.x, y + o.y}; }
  V operator-(V o) const { return {x - o.x, y - o.y}; }
  V operator*(double s) const { return {x * s, y * s}; }
  double length() const { return std::hypot(x, y); }
  V unit() const {
    double l = length();
    return l > 0 ? V{x / l, y / l} : V{};
  }
  V left() const { return {-y, x}; }
  double dot(V o) const { return x * o.x + y * o.y; }
};

// A sharp bend would push the mitre point far away; past this many half widths it is cut short.
constexpr double kMiterLimit = 4.0;

struct Builder {
  SDL_Color color;
  std::vector<SDL_Vertex> out;

  void triangle(V a, V b, V c) {
    for (V p : {a, b, c}) out.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)}, color, {0, 0}});
  }

  // Half a disc of the given radius on the `outward` side of `centre`, from its left to its right.
  void cap(V centre, V outward, double radius, int arcVertices) {
    V side = outward.left();
    int steps = arcVertices + 1;
    V previous = centre + side * radius;
    for (int k = 1; k <= steps; ++k) {
      double a = std::numbers::pi * k / steps;
      V next = centre + (side * std::cos(a) + outward * std::sin(a)) * radius;
      triangle(centre, previous, next);
      previous = next;
    }
  }
};

std::vector<V> distinctPoints(const std::vector<ScreenPoint>& points) {
  std::vector<V> kept;
  for (auto p : points) {
    V v{p.x, p.y};
    if (kept.empty() || (v - kept.back()).length() > 1e-9) kept.push_back(v);
  }
  return kept;
}

// Half widths at each point, interpolated by the distance walked along the line.
std::vector<double> halfWidths(const std::vector<V>& p, double start, double end) {
  std::vector<double> along(p.size(), 0);
  for (std::size_t i = 1; i < p.size(); ++i) along[i] = along[i - 1] + (p[i] - p[i - 1]).length();
  std::vector<double> half(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) half[i] = (start + (end - start) * along[i] / along.back()) / 2;
  return half;
}

// From the centre line to the band's left edge at point i.
V leftOffset(const std::vector<V>& p, std::size_t i, double half) {
  V in = i > 0 ? (p[i] - p[i - 1]).unit() : (p[1] - p[0]).unit();
  V out = i + 1 < p.size() ? (p[i + 1] - p[i]).unit() : in;
  V miter = (in.left() + out.left()).unit();
  if (miter.length() == 0) return in.left() * half;  // the line doubles back on itself
  double reach = half / std::max(miter.dot(in.left()), 1.0 / kMiterLimit);
  return miter * reach;
}

}  // namespace

std::vector<SDL_Vertex> LineMesh::build(const std::vector<ScreenPoint>& points, const Style& style) {
  std::vector<V> p = distinctPoints(points);
  if (p.size() < 2) return {};
  std::vector<double> half = halfWidths(p, style.startWidth, style.endWidth);
  Builder b{style.color, {}};
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    V l0 = leftOffset(p, i, half[i]), l1 = leftOffset(p, i + 1, half[i + 1]);
    b.triangle(p[i] + l0, p[i] - l0, p[i + 1] - l1);
    b.triangle(p[i] + l0, p[i + 1] - l1, p[i + 1] + l1);
  }
  if (style.capVertices > 0) {
    std::size_t last = p.size() - 1;
    b.cap(p[0], (p[0] - p[1]).unit(), half[0], style.capVertices);
    b.cap(p[last], (p[last] - p[last - 1]).unit(), half[last], style.capVertices);
  }
  return b.out;
}

}  // namespace platform
