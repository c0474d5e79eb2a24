/*
 * Keeps one running row per kind of frame, and derives both the total for play and the printed
 * table from those rows.
 */
#include "SessionTally.hpp"

#include <algorithm>
#include <cstdio>

namespace bench {

void SessionTally::add(Kind kind, std::uint64_t allocations) {
  Row& r = rows_[kind];
  ++r.frames;
  r.allocations += allocations;
  if (allocations > 0) ++r.framesAllocating;
  // Frames of 0, 3 and 2 allocations give 3 frames, 5 allocations, 2 frames allocating and a worst
  // of 3.
  r.worst = std::max(r.worst, allocations);
}

SessionTally::Row SessionTally::play() const {
  Row all;
  // Relies on the enum's order: the kinds before SceneLoad are play, so a new play kind must go
  // ahead of it.
  for (int k = 0; k < SceneLoad; ++k) {
    const Row& r = rows_[k];
    all.frames += r.frames;
    all.allocations += r.allocations;
    all.framesAllocating += r.framesAllocating;
    all.worst = std::max(all.worst, r.worst);
  }
  return all;
}

const char* SessionTally::name(Kind kind) {
  // Indexed by Kind, so the order must match the enum.
  static const char* const names[] = {"settling", "aiming", "spin",       "stroke",
                                      "rolling",  "rating", "scene load", "save"};
  return names[kind];
}

std::string SessionTally::report() const {
  std::string text = "  frames of       frames  allocations  frames allocating  most in a frame\n";
  char line[160];
  for (int k = 0; k < kKinds; ++k) {
    const Row& r = rows_[k];
    std::snprintf(line, sizeof line, "  %-10s %10lld %12llu %18lld %16llu\n", name(static_cast<Kind>(k)), r.frames,
                  static_cast<unsigned long long>(r.allocations), r.framesAllocating,
                  static_cast<unsigned long long>(r.worst));
    text += line;
  }
  return text;
}

}  // namespace bench
