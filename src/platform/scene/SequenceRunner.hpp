#pragma once

#include <vector>

#include "platform/scene/Sequence.hpp"

namespace platform {

/// The running sequences of one scene; destroying it ends them all.
class SequenceRunner {
 public:
  /// Runs the sequence at once up to its first wait.
  void start(Sequence sequence, double now);
  /// Resumes every sequence whose wait has passed; called once per frame after the frames.
  void resumeDue(double now);
  std::size_t running() const { return entries_.size(); }

 private:
  struct Entry {
    Sequence sequence;
    double resumeAt;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform
