#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "table/BallPosition.hpp"

namespace platform {
class AudioDevice;
class Game;
class GameObject;
class Scene;
}  // namespace platform

namespace table {
class CueBall;
struct ShotOutcome;
}  // namespace table

namespace scenes {

/// The game's own table scene, driven from code on the headless backend, as tools, benches and
/// fuzz targets play it: a Game on a folder of its own (preferences and data under it, nothing a
/// player keeps), every scene registered. The caller sets the preferences and the catalogue it
/// needs, then opens the table; a shot's end is read from the table's ShotOutcome.
class TableDriver {
 public:
  TableDriver(const std::filesystem::path& folder, const std::filesystem::path& assets, platform::AudioDevice& audio,
              std::uint64_t seed = 1);
  ~TableDriver();
  TableDriver(const TableDriver&) = delete;
  TableDriver& operator=(const TableDriver&) = delete;

  platform::Game& game() const { return *game_; }
  platform::Scene& scene() const;
  /// Loads "GameScene" anew: a fresh table, its shot state at rest. A reused Box2D world
  /// remembers the order of its past contacts, which nudges the last digits of later shots.
  void open();
  /// The balls on the layout (positions only; a table just opened is at rest).
  void place(const table::BallPosition& layout);
  /// White, red, yellow; and the cue ball's behaviour.
  platform::GameObject& ball(int i) const { return *balls_[static_cast<std::size_t>(i)]; }
  table::CueBall& cueBall() const { return *cueBall_; }

  /// Asks for the stroke the way the slider does; it leaves at the next physics step.
  void stroke(float angle, float strength);
  /// Frames of 0.02 s, one physics step each, until the table rates the shot. Returns the frames
  /// run, or -1 when the shot still rolls after `limit` of them.
  int framesUntilRated(int limit);
  const table::ShotOutcome& outcome() const;

 private:
  std::unique_ptr<platform::Game> game_;
  std::array<platform::GameObject*, 3> balls_{};
  table::CueBall* cueBall_ = nullptr;
};

}  // namespace scenes
