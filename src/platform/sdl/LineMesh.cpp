#include "platform/sdl/LineMesh.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

struct V {
  double x = 0, y = 0;
  V(double x_ = 0, double y_ = 0) : x(x_), y(y_) {}
  V(ScreenPoint p) : x(p.x), y(p.y) {}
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
  ScreenPoint point() const { return {x, y}; }
};

// A sharp bend would push the mitre point far away; past this many half widths it is cut short.
constexpr double kMiterLimit = 4.0;

void keepDistinct(const std::vector<ScreenPoint>& points, std::vector<ScreenPoint>& kept) {
  kept.clear();
  for (ScreenPoint p : points)
    if (kept.empty() || (V(p) - V(kept.back())).length() > 1e-9) kept.push_back(p);
}

// Half widths at each point, interpolated by the distance walked along the line.
void halfWidths(const std::vector<ScreenPoint>& p, double start, double end, std::vector<double>& half) {
  half.assign(p.size(), 0);
  for (std::size_t i = 1; i < p.size(); ++i) half[i] = half[i - 1] + (V(p[i]) - V(p[i - 1])).length();
  double total = half.back();
  for (double& h : half) h = (start + (end - start) * h / total) / 2;
}

// From the centre line to the band's left edge at point i.
V leftOffset(const std::vector<ScreenPoint>& p, std::size_t i, double half) {
  V in = i > 0 ? (V(p[i]) - V(p[i - 1])).unit() : (V(p[1]) - V(p[0])).unit();
  V out = i + 1 < p.size() ? (V(p[i + 1]) - V(p[i])).unit() : in;
  V miter = (in.left() + out.left()).unit();
  if (miter.length() == 0) return in.left() * half;  // the line doubles back on itself
  double reach = half / std::max(miter.dot(in.left()), 1.0 / kMiterLimit);
  return miter * reach;
}

}  // namespace

LineMesh::LineMesh() {
  constexpr std::size_t kPoints = 8, kCapVertices = 16;
  points_.reserve(kPoints);
  half_.reserve(kPoints);
  triangles_.reserve(3 * (2 * kPoints + 2 * (kCapVertices + 1)));
}

void LineMesh::triangle(ScreenPoint a, ScreenPoint b, ScreenPoint c, SDL_Color color) {
  for (ScreenPoint p : {a, b, c})
    triangles_.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)}, color, {0, 0}});
}

// Half a disc of the given radius round point `end`, on the side away from point `inner`, from
// its left to its right.
void LineMesh::cap(std::size_t end, std::size_t inner, double radius, int arcVertices, SDL_Color color) {
  V centre = points_[end], outward = (centre - V(points_[inner])).unit();
  V side = outward.left();
  int steps = arcVertices + 1;
  V previous = centre + side * radius;
  for (int k = 1; k <= steps; ++k) {
    double a = std::numbers::pi * k / steps;
    V next = centre + (side * std::cos(a) + outward * std::sin(a)) * radius;
    triangle(centre.point(), previous.point(), next.point(), color);
    previous = next;
  }
}

const std::vector<SDL_Vertex>& LineMesh::build(const std::vector<ScreenPoint>& points, const Style& style) {
  triangles_.clear();
  keepDistinct(points, points_);
  if (points_.size() < 2) return triangles_;
  const std::vector<ScreenPoint>& p = points_;
  halfWidths(p, style.startWidth, style.endWidth, half_);
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    V l0 = leftOffset(p, i, half_[i]), l1 = leftOffset(p, i + 1, half_[i + 1]);
    V a = p[i], b = p[i + 1];
    triangle((a + l0).point(), (a - l0).point(), (b - l1).point(), style.color);
    triangle((a + l0).point(), (b - l1).point(), (b + l1).point(), style.color);
  }
  if (style.capVertices > 0) {
    std::size_t last = p.size() - 1;
    cap(0, 1, half_[0], style.capVertices, style.color);
    cap(last, last - 1, half_[last], style.capVertices, style.color);
  }
  return triangles_;
}

}  // namespace platform
