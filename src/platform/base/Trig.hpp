#pragma once

namespace platform {

/// Sine, cosine and arc tangent that give the same float, bit for bit, on every machine and
/// compiler. The C library's versions differ in their last bits between glibc and the browser's
/// libc, and one differing bit in a stroke's direction sends the balls to other places after a
/// few cushions, so a replay recorded on a phone would end otherwise on a desktop. These use only
/// additions, multiplications, divisions and square roots of doubles, which IEEE 754 rounds the
/// same everywhere, and round once to float at the end: the result is the correctly rounded one
/// but for rare ties within a double's precision.
///
/// Everything a float result of which feeds the game's state (the table, the shot, the placing
/// of objects) uses these; drawing may use the library's.
struct Trig {
  /// Pi and half of it rounded to float: the game's conversions between degrees and radians use
  /// these.
  static constexpr float kFloatPi = 3.1415927f;
  static constexpr float kFloatHalfPi = kFloatPi / 2;
  /// Radians; exact for angles of any size the game uses (below 2^20 in magnitude).
  static float sin(float radians);
  static float cos(float radians);
  /// The angle of (x, y) from +x toward +y in [-pi, pi], with the C library's signed zeros,
  /// infinities and NaN.
  static float atan2(float y, float x);
};

}  // namespace platform
