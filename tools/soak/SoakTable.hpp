#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/scene/AudioDevice.hpp"
#include "platform/scene/Game.hpp"
#include "scenes/TableDriver.hpp"
#include "table/Boundary.hpp"

namespace table {
class CueBall;
}

namespace soak {

/// The soak found the table misbehaving: the message says what and at which shot.
class SoakFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The real table scene on the headless backend, played one random stroke at a time, with every
/// physics step checked: all three balls stay on the cloth, and a stroke that sets the balls
/// rolling is rated exactly once while one that moves nothing is never rated.
class SoakTable {
 public:
  /// Feeble strokes are forces below what the slider fires, down to none that reaches the rest
  /// speed; the shot cycle takes them all the same.
  SoakTable(const std::filesystem::path& folder, std::uint64_t seed, bool feebleStrokes);

  /// Opens the table afresh in "Campaign" or "Practice".
  void open(const std::string& mode);
  /// One stroke with a random aim, power and spin, played until the balls rest. Throws
  /// SoakFailure.
  void shoot(std::mt19937& random);

  long strokes() const { return strokes_; }
  long movingStrokes() const { return moving_; }
  /// Strokes below the rest speed that spin from a contact in their first step set rolling.
  long kickedStrokes() const { return kicked_; }
  long evaluations() const { return evaluations_; }
  long caroms() const { return caroms_; }
  long physicsSteps() const { return steps_; }
  int unlockedLevel() const;

 private:
  void step();
  void checkOnTheCloth() const;
  table::CueBall& cueBall() const;

  platform::SilentAudio audio_;
  scenes::TableDriver table_;
  table::Boundary cloth_;
  bool feeble_;
  long strokes_ = 0, moving_ = 0, kicked_ = 0, evaluations_ = 0, steps_ = 0, caroms_ = 0;
};

}  // namespace soak
