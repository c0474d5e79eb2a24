#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// One line of a replay file ("carom-replay 1" first; "#" starts a comment).
struct ReplayCommand {
  enum class Kind { Seed, Dt, Frames, Wait, Press, Move, Release, Back, State, Quit };
  Kind kind = Kind::Frames;
  double x = 0;             // dt, wait seconds, or a world x
  double y = 0;             // a world y
  std::uint64_t count = 0;  // frames, seed
  int line = 0;

  /// Parses one line after the header. Blank and comment lines give nullopt with no error;
  /// a bad line gives nullopt and sets error to what is wrong with it: an unknown command, a
  /// wrong count of values, a value that is no number, or one out of its range below.
  static std::optional<ReplayCommand> parse(std::string_view text, int line, std::string& error);
  static constexpr std::string_view kHeader = "carom-replay 1";

  // Values past these are no recording of play, and the game could not carry them out: a point
  // beyond the float range becomes an infinite ray, a count of 2^64 frames never ends.
  static constexpr double kMaxCoordinate = 1e6;  // world units; the table is 10 wide
  static constexpr std::uint64_t kMaxFrames = 86'400'000;
  static constexpr double kMaxWait = 86'400;  // seconds
  static constexpr double kMinDt = 1e-6;      // any shorter, and adding a frame to the clock could leave it as it was
};

}  // namespace platform
