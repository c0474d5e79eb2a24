#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/base/Vec2.hpp"

namespace platform {
class LineDrawing;
}

namespace table {

/// Where the three balls stood at every physics step of one shot, cue ball first: what a replay
/// shows again and a hint draws ahead.
class BallTrack {
 public:
  using Places = std::array<platform::Vec2, 3>;

  /// Room for this many steps, so that recording a shot in play allocates nothing.
  void reserve(std::size_t steps) { steps_.reserve(steps); }
  void clear() { steps_.clear(); }
  /// Keeps the places of one more step; past the room reserved, the last place stands for them.
  void add(const Places& places);
  std::size_t size() const { return steps_.size(); }
  bool empty() const { return steps_.empty(); }
  const Places& at(std::size_t step) const { return steps_[step]; }

  /// The path of one ball (0 the cue ball, 1 red, 2 yellow) from the first step to `upTo`: its
  /// start, every place where it turns, and its place at `upTo`, as the points of a line. False
  /// when the ball has not moved by then.
  bool drawPath(int ball, std::size_t upTo, platform::LineDrawing& line) const;

 private:
  bool turnsAt(int ball, std::size_t step) const;

  std::vector<Places> steps_;
};

}  // namespace table
