#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/scene/Input.hpp"

namespace platform {

class Game;

/// Writes what the player does as a replay: pointer positions in world coordinates, runs of
/// quiet frames as "frames N", the frame length whenever it changes. The file is written whole
/// and atomically when recording ends.
class ReplayRecorder {
 public:
  ReplayRecorder(std::filesystem::path file, std::uint64_t seed);

  /// Records one frame, before the game runs it (the pointer is read through the current camera).
  void frame(double dt, const InputFrame& input, Game& game);
  /// Writes the file; an error text on failure.
  std::optional<std::string> finish();

 private:
  void flushQuiet();

  std::filesystem::path file_;
  std::string text_;
  std::optional<double> dt_;
  std::uint64_t quiet_ = 0;
  ScreenPoint last_;
};

}  // namespace platform
