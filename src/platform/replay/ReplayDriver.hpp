#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/replay/ReplaySource.hpp"
#include "platform/scene/Input.hpp"

namespace platform {

class Game;

/// Turns replay commands into frames of input. Commands that take no frame (seed, dt, state)
/// are carried out as they come; the pointer keeps its place and held state between commands.
class ReplayDriver {
 public:
  struct Frame {
    InputFrame input;
    double dt = 0;
  };

  ReplayDriver(ReplaySource source, Game& game, std::function<void(const std::string&)> printState);

  /// A whole replay plays at most a day of game time and as many frames as one "frames" line may
  /// ask for: each line is bounded, and so is their sum, so no replay (a link's, in the browser)
  /// can keep the game busy for ever.
  static constexpr double kMaxGameTime = ReplayCommand::kMaxWait;
  static constexpr std::uint64_t kMaxFrames = ReplayCommand::kMaxFrames;

  /// The next frame, or nullopt when the replay has ended (its end or "quit"). Throws ReplayError
  /// once the replay would play past kMaxGameTime or kMaxFrames.
  std::optional<Frame> next();
  bool ended() const { return ended_; }
  /// The replay ended with "quit": the game ends now, in a window as well as headless. A replay
  /// that just runs out leaves a window to the player.
  bool quitAsked() const { return quit_; }

 private:
  InputFrame pointerAt(double x, double y) const;
  InputFrame idle() const;
  Frame counted(Frame frame);

  ReplaySource source_;
  Game& game_;
  std::function<void(const std::string&)> printState_;
  double dt_ = 1.0 / 60.0;
  bool held_ = false;
  ScreenPoint position_;
  std::uint64_t framesLeft_ = 0;
  std::optional<double> waitUntil_;
  bool ended_ = false;
  bool quit_ = false;
  double played_ = 0;  // game time of the frames given so far
  std::uint64_t framesPlayed_ = 0;
};

}  // namespace platform
