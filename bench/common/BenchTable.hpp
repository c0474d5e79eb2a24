#pragma once

#include <memory>
#include <string>

#include "BenchFolder.hpp"
#include "campaign/BallPosition.hpp"
#include "platform/scene/AudioDevice.hpp"
#include "scenes/TableDriver.hpp"

namespace bench {

/// The real "GameScene" on the headless backend with the game's own assets and a stand-in level
/// catalogue, in a folder of its own, as a player's run has it: the sound on, nothing reading the
/// developer log; shots are counted from the table's ShotOutcome. In Practice no shot writes anything: the best score
/// is preset out of reach, so a scoring shot never saves the preferences. In Campaign every rated shot saves the star
/// record and the preferences, as it does for a player.
class BenchTable {
 public:
  explicit BenchTable(const std::string& mode = "Practice");
  ~BenchTable();
  BenchTable(const BenchTable&) = delete;
  BenchTable& operator=(const BenchTable&) = delete;

  platform::Game& game() { return table_.game(); }
  platform::Scene& scene() { return table_.scene(); }

  /// The balls on the layout and at rest, and the shot state of a table that has just opened.
  void place(const campaign::BallPosition& layout);
  /// Requests the stroke the way the slider does; it leaves at the next physics step.
  void stroke(float angle, float strength);
  /// Frames of 0.02 s, one physics step each, until the table rates the shot. Returns the frames
  /// run, or -1 when the shot still rolls after `limit` of them.
  int framesUntilRated(int limit) { return table_.framesUntilRated(limit); }
  /// The scene's physics step alone (every behaviour's step, the advance, the contacts), n times.
  void physicsSteps(int n);
  /// Shots the table rated so far.
  long long ratings() const;

 private:
  BenchFolder folder_;
  platform::SilentAudio audio_;
  scenes::TableDriver table_;
};

}  // namespace bench
