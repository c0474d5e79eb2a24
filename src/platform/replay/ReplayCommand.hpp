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
  /// a bad line gives nullopt and sets error to what is wrong with it.
  static std::optional<ReplayCommand> parse(std::string_view text, int line, std::string& error);
  static constexpr std::string_view kHeader = "carom-replay 1";
};

}  // namespace platform
