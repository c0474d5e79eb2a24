#pragma once

#include <filesystem>
#include <memory>

#include "Stroke.hpp"
#include "TempFolder.hpp"
#include "campaign/BallPosition.hpp"
#include "platform/scene/AudioDevice.hpp"

namespace platform {
class Game;
class GameObject;
}  // namespace platform

namespace table {
class CueBall;
}

namespace levelgen {

/// The game's own table, headless and silent, in Practice so that nothing a player keeps is
/// touched: it plays one stroke from a layout and tells whether the shot made a carom.
///
/// One Game serves many shots, but each shot gets the table scene loaded anew: a reused Box2D
/// world remembers the order of its past contacts, which nudges the last digits of later shots,
/// and then a level would measure differently depending on what was played before it.
///
/// A quick table ends a shot as soon as its outcome is certain. A faithful one plays every shot
/// until the table rates it and judges by the points of the rating, which is slower and serves
/// to check that the shortcuts change nothing.
class TableRun {
 public:
  enum class Mode { Quick, Faithful };
  TableRun(Mode mode, const std::filesystem::path& assets);
  ~TableRun();
  TableRun(const TableRun&) = delete;
  TableRun& operator=(const TableRun&) = delete;

  /// Plays the stroke from the layout; true when the cue ball touched both object balls.
  bool caroms(const campaign::BallPosition& layout, Stroke stroke);

  bool faithful() const { return mode_ == Mode::Faithful; }
  /// Physics steps played so far, for the timing report.
  long long steps() const { return steps_; }

  /// A shot still rolling after this many steps is taken as a miss; the longest full stroke
  /// rests in about eight seconds.
  static constexpr int kStepLimit = 1500;
  /// Physics steps to a frame on a quick table; a faithful one plays one step a frame.
  static constexpr int kQuickSteps = 5;

 private:
  void openTable(const campaign::BallPosition& layout);
  /// The table has rated the shot of this stroke.
  bool rated() const;
  bool cannotCarom() const;
  bool playQuick();
  bool playFaithful();

  TempFolder folder_;
  platform::SilentAudio audio_;
  std::unique_ptr<platform::Game> game_;
  Mode mode_;
  long long ratedBefore_ = 0;
  long long steps_ = 0;
  table::CueBall* cueBall_ = nullptr;
  platform::GameObject* balls_[3] = {};
};

}  // namespace levelgen
