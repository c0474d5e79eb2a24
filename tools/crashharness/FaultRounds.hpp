#pragma once

#include <random>
#include <string>

#include "GameSetup.hpp"
#include "SaveFiles.hpp"

namespace crashharness {

/// Saves that cannot be written: a full disk and a read-only data folder. Play goes on, each
/// failed save is logged, and the files saved before stay exactly as they were.
class FaultRounds {
 public:
  FaultRounds(GameSetup base, std::mt19937& random) : base_(std::move(base)), random_(random) {}

  /// A 64 KiB tmpfs filled to the last byte when root may mount one; otherwise a file-size limit
  /// of 4 KiB, which refuses the two save files in the same way. Throws HarnessFailure.
  void diskFull();
  /// The data folder and the preferences made read-only; the game runs as uid 65534, since root
  /// would write anyway. Throws HarnessFailure.
  void readOnly();

 private:
  GameSetup setupIn(const char* name) const;
  Progress playSaving(const GameSetup& setup, int shots);
  /// Plays shots whose saves all fail with `failure`; returns how many the log reported.
  int playFailing(const GameSetup& setup, GameProcess::Launch launch, int shots, const std::string& failure);
  void checkKept(const GameSetup& setup, const Progress& kept, bool prefsToo);
  void checkStartShows(const GameProcess::Launch& launch, const Progress& kept);

  GameSetup base_;
  std::mt19937& random_;
};

}  // namespace crashharness
