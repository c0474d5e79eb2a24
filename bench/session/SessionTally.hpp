#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace bench {

/// Allocations counted frame by frame over a session, by what the frame was: a frame of play in
/// one of its phases, or one that loaded a scene or saved a file (those may allocate). Adding a
/// frame allocates nothing.
class SessionTally {
 public:
  enum Kind { Settle, Aim, Spin, Stroke, Roll, Rating, SceneLoad, Save, kKinds };
  struct Row {
    long long frames = 0;
    std::uint64_t allocations = 0;
    long long framesAllocating = 0;
    std::uint64_t worst = 0;
  };

  void add(Kind kind, std::uint64_t allocations);
  const Row& row(Kind kind) const { return rows_[kind]; }
  /// Every frame of play together: all but scene loads and saves.
  Row play() const;
  /// The table of rows, for the bench's report.
  std::string report() const;

  static const char* name(Kind kind);

 private:
  std::array<Row, kKinds> rows_{};
};

}  // namespace bench
