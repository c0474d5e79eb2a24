#pragma once

#include <memory>

#include "Shot.hpp"

class b2Body;
class b2World;

namespace bench {

/// The table as a bare Box2D world: the cushion loop and the three balls with the bodies,
/// fixtures and tuning of "GameScene", stepped the way the game steps them but with no engine
/// around it. The yardstick for what the engine and the behaviours add.
class RawTable {
 public:
  RawTable();
  ~RawTable();
  RawTable(const RawTable&) = delete;
  RawTable& operator=(const RawTable&) = delete;

  /// Plays the shot for its recorded number of steps: the stroke's force in the first step, and
  /// before every step a ball slower than the table's rest speed is stopped, as the cue ball does.
  void play(const Shot& shot);
  /// Steps stepped so far.
  long long steps() const { return steps_; }

 private:
  void place(const campaign::BallPosition& layout);

  std::unique_ptr<b2World> world_;
  b2Body* balls_[3] = {};
  long long steps_ = 0;
};

}  // namespace bench
