#pragma once

#include "Shot.hpp"

namespace platform {
class GameObject;
}

namespace bench {

class BenchTable;

/// Plays single balls and whole shots on the real table and measures how they go.
class FeelProbe {
 public:
  explicit FeelProbe(BenchTable& table);

  /// A launch along the table's length from near its left cushion.
  struct Roll {
    float path = 0;     // world units the cue ball ran
    float seconds = 0;  // from the launch until the table stopped it
    float crawl = 0;    // seconds at the end in which every moving ball was slower than kCrawl
  };
  Roll launch(float unitsPerSecond);

  /// A ball sent at the long cushion, at an angle from its normal.
  struct Bounce {
    float ratio = 0;    // speed after over speed before
    float degrees = 0;  // the way out, from the normal
  };
  Bounce cushion(float degrees, float unitsPerSecond);

  /// A whole shot from the stroke to its rating.
  struct Ending {
    float seconds = -1;  // -1: never rated
    float crawl = 0;
  };
  Ending play(const Shot& shot);

  /// Slower than this a ball looks as if it should have stopped already (units/s).
  static constexpr float kCrawl = 0.2f;
  static constexpr int kStepLimit = 1500;

 private:
  /// Frames of one physics step until `done` says so (-1: not within the limit), adding up the
  /// cue ball's path and counting the crawl at the end.
  template <class Done>
  int rollOut(Done done, float* path, int* crawlSteps);
  /// The speed of the fastest ball.
  float fastest() const;

  BenchTable& table_;
  platform::GameObject* balls_[3] = {};
};

}  // namespace bench
