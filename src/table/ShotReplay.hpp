#pragma once

#include <array>

#include "platform/scene/Behaviour.hpp"
#include "table/BallTrack.hpp"
#include "table/ShotListener.hpp"

namespace platform {
class GameObject;
}

namespace table {

class CueBall;

/// The last shot again. It keeps where the balls stood at every physics step of each shot, and
/// once the shot is rated its control plays those places back on balls of its own, which have
/// no bodies: nothing is hit, sounded, counted or saved, and every step shows the balls exactly
/// where they stood. The paths fade in behind them. A tap on the control switches slow motion,
/// a tap anywhere else skips to the end; the table's own balls then show again where they are
/// (the layout in Campaign, where they stopped in Practice).
class ShotReplay : public platform::Behaviour, public ShotListener {
 public:
  /// What the table scene hands the replay, all at once; cue ball first in each three.
  struct Wiring {
    CueBall* cueBall;
    std::array<platform::GameObject*, 3> balls;
    /// The control, a child of the replay's own object, shown while a shot can be played again.
    platform::GameObject* button;
    /// The labels under the control while it plays: what a tap on it turns to.
    platform::GameObject* slowLabel;
    platform::GameObject* normalLabel;
    std::array<platform::GameObject*, 3> ghosts;
    std::array<platform::GameObject*, 3> paths;
  };
  explicit ShotReplay(Wiring wiring) : wired(wiring) {}

  /// The longest shot kept; a longer one keeps its last places from there on.
  static constexpr std::size_t kMostSteps = 3000;
  /// Slow motion plays a step in this many.
  static constexpr double kSlowdown = 4;

  /// Makes room for a shot, measures the control and listens to the cue ball's ratings. Runs at
  /// the table's load.
  void onCreate() override;
  /// Notes that the shot kept is rated; nothing more, inside the rating's physics step.
  void onShotRated(const Shot& shot, const ShotRating& rating) override;
  /// Takes down where the balls stand, after the shot cycle has run for this step and before
  /// the advance. Allocates nothing; moves nothing.
  void onPhysicsStep() override;
  /// Shows the control, starts, steps and ends a replay; the taps it looks at go on to the
  /// controls under them unchanged.
  void onFrame() override;
  /// The control's press zone while it shows.
  std::optional<platform::Bounds> pressZone() const override;

  bool playing() const { return play; }
  const BallTrack& lastShot() const { return shot; }

 private:
  const Wiring wired;
  platform::Vec2 buttonSize;
  bool armed = false;
  BallTrack shot;
  BallTrack::Places beforeStroke{};
  bool recording = false;
  /// The shot kept is offered once the table has rated it.
  bool rated = false;
  int shotLevel = 0;
  bool play = false;
  bool slow = false;
  double clock = 0;
  double lastTime = 0;

  BallTrack::Places places() const;
  bool onButton() const;
  bool buttonClicked();
  void start();
  void showStep();
  void stop();
};

}  // namespace table
