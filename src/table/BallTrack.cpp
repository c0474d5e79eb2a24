#include "table/BallTrack.hpp"

#include <cmath>

#include "platform/scene/LineDrawing.hpp"

namespace table {

using platform::Vec2;

namespace {
// A ball rolls straight between contacts, to the last bits; a turn of more than this (the sine
// of the angle) is a contact.
constexpr float kTurn = 1e-3f;
}  // namespace

void BallTrack::add(const Places& places) {
  if (steps_.size() < steps_.capacity())
    steps_.push_back(places);
  else if (!steps_.empty())
    steps_.back() = places;
}

bool BallTrack::turnsAt(int ball, std::size_t step) const {
  auto b = static_cast<std::size_t>(ball);
  Vec2 in = steps_[step][b] - steps_[step - 1][b];
  Vec2 out = steps_[step + 1][b] - steps_[step][b];
  float lengths = std::sqrt((in.x * in.x + in.y * in.y) * (out.x * out.x + out.y * out.y));
  // At rest on either side is no turn: the path just starts or ends there.
  if (lengths == 0) return false;
  float cross = in.x * out.y - in.y * out.x;
  float dot = in.x * out.x + in.y * out.y;
  return std::fabs(cross) > kTurn * lengths || dot < 0;
}

bool BallTrack::drawPath(int ball, std::size_t upTo, platform::LineDrawing& line) const {
  auto b = static_cast<std::size_t>(ball);
  if (steps_.empty()) return false;
  if (upTo >= steps_.size()) upTo = steps_.size() - 1;
  int count = 1;
  for (std::size_t s = 1; s < upTo; ++s) count += turnsAt(ball, s) ? 1 : 0;
  line.setPointCount(count + 1);
  int i = 0;
  auto put = [&](std::size_t s) { line.setPoint(i++, {steps_[s][b].x, steps_[s][b].y, 0}); };
  put(0);
  for (std::size_t s = 1; s < upTo; ++s)
    if (turnsAt(ball, s)) put(s);
  put(upTo);
  return steps_[upTo][b] != steps_[0][b];
}

}  // namespace table
