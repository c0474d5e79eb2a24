#pragma once

#include <array>
#include <optional>

#include "campaign/LevelRecord.hpp"
#include "platform/scene/Behaviour.hpp"
#include "table/Boundary.hpp"

namespace platform {
class GameObject;
}
namespace table {
class CueBall;
}

namespace campaign {

class Campaign;

/// The lesson a new player sees on the first Campaign table: a hand drags on the table while an
/// aim line like the real one follows it along the level's proving stroke, then pulls a copy of
/// the power slider down and lets go, one line of text with each step. It only draws over the
/// table; the player's first press anywhere ends it and goes on to act as it always does.
class Lesson : public platform::Behaviour {
 public:
  static constexpr std::array<const char*, 3> kTexts = {"Drag on the table to aim",
                                                        "Pull the slider down and let go to shoot",
                                                        "Touch both balls to score; cushions first earn stars"};

  /// What the table scene hands the lesson, all at once; the drawn objects sit under the
  /// lesson's own object, which is switched off while it does not show.
  struct Wiring {
    platform::GameObject* BoundaryHolder;
    table::CueBall* cueBall;
    /// The Campaign the cue ball plays: the level on the table and its catalogue record.
    const Campaign* campaign;
    /// The object balls: without a proving stroke the hand aims at the red one, and the last step
    /// rings both.
    platform::GameObject* ballRed;
    platform::GameObject* ballYellow;
    std::array<platform::GameObject*, 2> rings;
    /// The real power slider, which the hand's copy of it stands on.
    platform::GameObject* slider;
    platform::GameObject* hand;
    platform::GameObject* sliderCopy;
    platform::GameObject* aimLine;
    /// A copy of the cue stick, drawn behind the cue ball along the lesson's aim.
    platform::GameObject* cue;
    /// One object for each of kTexts.
    std::array<platform::GameObject*, 3> texts;
    /// The band the texts are written on, with them; built under the top cushion.
    platform::GameObject* caption;
  };
  explicit Lesson(Wiring wiring) : wired(wiring) {}

  /// Starts the lesson from its first step. Called from frames and creation callbacks.
  void Show();

  /// Reads the table's bounds. Runs when the lesson first shows.
  void onCreate() override;
  /// Moves the hand on with game time; the first press anywhere ends the lesson for good (it is
  /// not shown by itself again) and is left to the controls under it. Touches no control and no
  /// shot state.
  void onFrame() override;

  /// One round of the three steps takes this long, then it starts again.
  static constexpr float kRound = 9.0f;

 private:
  const Wiring wired;
  table::Boundary bounds;
  Stroke stroke;
  double shownAt = 0;
  /// The caption's height as built, under the top cushion.
  std::optional<float> captionTop;

  void animate(float t);
  /// Puts the line along the angle; returns where the hand presses for it.
  platform::Vec2 aimAt(float angle);
  /// Pulls the slider's copy down by a share of a full stroke; returns where the hand holds it.
  platform::Vec2 pull(float share);
  void ringBalls(bool shown, float t);
  /// Puts the caption where it hides the fewest balls.
  void placeCaption();
  void fingertipAt(platform::Vec2 p, bool pressed);
  void finish();
};

}  // namespace campaign
