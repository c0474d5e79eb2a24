#pragma once

#include <chrono>
#include <random>

#include "GameSetup.hpp"
#include "SaveFiles.hpp"

namespace crashharness {

class ShotDriver;

/// Starts the game, plays a few Campaign shots, and kills it with SIGKILL at a random moment,
/// most often while it saves right after rating a shot; then checks that every file is the last
/// save or the next one, whole, and that the next start shows what the files hold.
class KillRounds {
 public:
  KillRounds(GameSetup setup, std::mt19937& random);

  /// Throws HarnessFailure at the first file found torn or progress found lost.
  void run(int kills);
  void printFigures() const;

 private:
  void calibrate();
  void round();
  void startUp(ShotDriver& driver, const Progress& saved);
  void killDuringShot(ShotDriver& driver, class GameProcess& game);
  void checkAfterKill(const Progress& before, const Progress& after, int level);

  GameSetup setup_;
  std::mt19937& random_;
  std::chrono::microseconds saveTime_{2000};
  std::chrono::microseconds shotTime_{50000};
  int level_ = 1;
  // What the kills found, for the report.
  int kills_ = 0, afterRating_ = 0, strayTemps_ = 0, restarts_ = 0, shots_ = 0;
  int replacedNone_ = 0, replacedGamedata_ = 0, replacedBoth_ = 0, replacedPrefs_ = 0;
};

}  // namespace crashharness
