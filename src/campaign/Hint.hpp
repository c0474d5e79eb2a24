#pragma once

#include <array>
#include <optional>

#include "campaign/LevelRecord.hpp"
#include "campaign/StrokeRun.hpp"
#include "platform/scene/Behaviour.hpp"
#include "table/BallTrack.hpp"

namespace platform {
class GameObject;
}
namespace table {
class CueBall;
class ShotReplay;
}  // namespace table

namespace campaign {

class Campaign;

/// The hint control of the Campaign table, which gives away the level's proving stroke a step at
/// a time: its direction as a dotted line from the cue ball, then also its strength on the
/// slider, then the paths all three balls take with it, played ahead on a copy of the table. It
/// only draws: the player still plays the stroke, and nothing of the shot, the stars, the
/// unlocks or the saves changes. Each level starts without hints.
class Hint : public platform::Behaviour {
 public:
  /// What the table scene hands the hint, all at once.
  struct Wiring {
    table::CueBall* cueBall;
    /// The Campaign the cue ball plays: the level on the table and its catalogue record.
    const Campaign* campaign;
    platform::GameObject* ballRed;
    platform::GameObject* ballYellow;
    /// The power slider at rest, which the strength is marked on.
    platform::GameObject* slider;
    /// The dotted direction: a line, and the dots as its children.
    platform::GameObject* line;
    platform::GameObject* mark;
    /// The three balls' paths, cue ball first.
    std::array<platform::GameObject*, 3> paths;
    /// Builds the table the stroke is played ahead on.
    StrokeRun::TableBuilder table;
  };
  explicit Hint(Wiring wiring) : wired(std::move(wiring)) {}

  /// The three steps, in order.
  static constexpr int kSteps = 3;

  /// Measures the slider; hides the control outside Campaign.
  void onCreate() override;
  /// What has been given shows while the balls rest, no replay plays and the level stays the
  /// same; a new level starts without hints.
  void onFrame() override;

  /// A click on the hint control (HintButton): while the balls rest, the next step. Called from
  /// a frame callback.
  void Ask();

  /// The steps given on the level on the table.
  int given() const { return steps; }

  /// The table's replay of the last shot, set by the scene: while it plays, the hint stands aside
  /// and shows again when it ends.
  const table::ShotReplay* replay = nullptr;

 private:
  const Wiring wired;
  float sliderTop = 0;
  float sliderTravel = 0;
  int steps = 0;
  int level = 0;
  std::optional<Stroke> stroke;
  table::BallTrack ahead;
  /// Which balls the stroke moves: a ball left standing has no path to draw.
  std::array<bool, 3> moved{};

  void giveNext();
  void show(bool shown);
  void showDirection();
};

}  // namespace campaign
