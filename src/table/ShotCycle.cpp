#include "table/ShotCycle.hpp"

namespace table {

bool ShotCycle::afterRestTest(bool white, bool red, bool yellow) {
  whiteRests_ = white;
  bool edge = motion_ == Motion::Started || motion_ == Motion::Stopped;
  if (!(white && red && yellow)) {
    motion_ = ballsStatic() ? Motion::Started : Motion::Rolling;
    return false;
  }
  // After a rating the table counts as having been at rest: balls that moved in a single step
  // would otherwise show the edge again at the next step and rate the same shot twice.
  motion_ = edge || motion_ == Motion::AtRest ? Motion::AtRest : Motion::Stopped;
  return edge;
}

void ShotCycle::settle() {
  motion_ = Motion::AtRest;
  whiteRests_ = true;
}

}  // namespace table
