#include "platform/scene/SequenceRunner.hpp"

#include <algorithm>

namespace platform {

namespace {
// Frame lengths summed in floating point land a hair short of a wait's end; a wait of 3 s at
// 60 frames a second must resume after 180 frames, not 181.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void SequenceRunner::start(Sequence sequence, double now) {
  float wait = sequence.resume();
  if (!sequence.done()) entries_.push_back({std::move(sequence), now + wait});
}

void SequenceRunner::resumeDue(double now) {
  // Sequences started while resuming are appended and wait for the next frame.
  std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].sequence.done() || now + kTimeSlack < entries_[i].resumeAt) continue;
    float wait = entries_[i].sequence.resume();
    entries_[i].resumeAt = now + wait;
  }
  std::erase_if(entries_, [](const Entry& e) { return e.sequence.done(); });
}

}  // namespace platform
