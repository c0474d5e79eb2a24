#pragma once

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "GameProcess.hpp"

namespace crashharness {

/// Plays Campaign shots through a running game's replay commands, the way a player does: aim by
/// dragging inside the table, then pull the power slider and let go.
class ShotDriver {
 public:
  /// Opens the replay stream on the game's stdin.
  ShotDriver(GameProcess& game, std::mt19937& random) : game_(game), random_(random) { game_.send("carom-replay 1\n"); }

  /// Asks for the game's state and waits for it; throws HarnessFailure when the game says
  /// nothing for a long time or ends.
  nlohmann::json state();
  /// Sends one shot with a random aim and power, and the frames for the balls to come to rest.
  void shoot();
  /// Reads until the shot has been rated: its log line comes right before the Campaign saves.
  void untilRated();
  /// Reads until the state that follows the shot, by which time its saves are done; a shot still
  /// rolling by then gets more frames.
  nlohmann::json untilSettled();
  /// Reads the game's output until the deadline, stopping early at the rating when asked to.
  bool readUntil(GameProcess::Clock::time_point deadline, bool stopAtRating);
  /// Clicks the arrow to the next level, as a player does after unlocking it.
  void nextLevel();

  int ratedShots() const { return rated_; }
  /// Lines of the game's output that contained the text, since the last call.
  int countSince(const std::string& text);

 private:
  nlohmann::json waitForState();
  void take(const std::string& line);

  GameProcess& game_;
  std::mt19937& random_;
  int rated_ = 0;
  bool ratedSinceShot_ = false;
  std::vector<std::string> seen_;
};

}  // namespace crashharness
