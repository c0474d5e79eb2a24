#pragma once

namespace bench {

/// A real carom table to hold the game against: 2.84 x 1.42 m of cloth inside the cushions,
/// balls of 61.5 mm, as a realistic billiards simulator plays it, scaled to the game's table by
/// length. Each row is a ball launched along the table's length from near one short cushion:
/// how far it runs and how long until it rests, over a cloth's rolling resistance of 0.098 to
/// 0.196 m/s^2.
struct RealTable {
  static constexpr float kMetresPerUnit = 2.84f / 12.0f;

  struct Row {
    float launch;  // m/s
    float lengthsLo, lengthsHi;
    float secondsLo, secondsHi;
  };
  static constexpr Row kRows[] = {
      {0.28f, 0.04f, 0.07f, 1.1f, 2.1f}, {0.93f, 0.43f, 0.83f, 3.5f, 6.9f}, {2.3f, 1.44f, 1.94f, 5.4f, 8.1f},
      {4.65f, 2.56f, 2.98f, 6.5f, 8.6f}, {9.3f, 4.9f, 5.2f, 7.1f, 9.6f},
  };
  /// How far a figure of the game may lie outside the real range and still count as the same.
  static constexpr float kTolerance = 0.2f;

  static constexpr bool near(float value, float lo, float hi) {
    return value >= lo * (1 - kTolerance) && value <= hi * (1 + kTolerance);
  }
};

}  // namespace bench
