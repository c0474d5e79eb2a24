#pragma once

#include <vector>

#include "platform/base/Color.hpp"
#include "platform/base/Vec2.hpp"

namespace platform {

/// A straight line through world points, its width changing evenly from start to end, with
/// rounded end caps made of the given number of vertices.
class LineDrawing {
 public:
  bool enabled = true;
  int sortingOrder = 0;
  Color material{1, 1, 1, 1};
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  bool worldSpace = true;
  int capVertices = 0;

  void setPointCount(int count) { points_.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }
  int pointCount() const { return static_cast<int>(points_.size()); }
  void setPoint(int index, Vec3 p) {
    if (index >= 0 && index < pointCount()) points_[static_cast<std::size_t>(index)] = p;
  }
  const std::vector<Vec3>& points() const { return points_; }

 private:
  std::vector<Vec3> points_;
};

}  // namespace platform
