#pragma once

namespace table {

/// Where the table's shot stands, step by step. A shot is rated in the physics step after the
/// first one in which all three balls rest (or in that very step, when they rolled for a single
/// step only), and once: a table at rest rates nothing until the balls move again.
class ShotCycle {
 public:
  enum class Phase { AtRest, Asked, Rolling };

  /// Takes the rest test of this step, one flag per ball (white, red, yellow); true when the
  /// shot is to be rated in this step.
  bool afterRestTest(bool white, bool red, bool yellow);
  /// The balls rested at the last rest test: aiming, the slider and the level arrows act only then.
  bool ballsStatic() const { return motion_ == Motion::AtRest || motion_ == Motion::Stopped; }
  /// The cue ball rested at the last rest test.
  bool cueBallStatic() const { return whiteRests_; }
  /// Rolling once a stroke or a contact set a ball moving, until the shot is rated.
  bool rolling() const { return motion_ != Motion::AtRest; }
  /// At rest with nothing pending, as a new table starts.
  void settle();

 private:
  /// The last two rest tests: both at rest; moving after rest; moving for two steps or more;
  /// at rest after moving for two steps or more, to be rated at the next step still at rest.
  enum class Motion { AtRest, Started, Rolling, Stopped };
  Motion motion_ = Motion::AtRest;
  bool whiteRests_ = true;
};

}  // namespace table
