#include "platform/base/Trig.hpp"

#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kQuarterPi = 7.85398163397448278999e-01;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in two parts: the first holds 33 bits, so a quadrant count of up to 20 bits times it is
// exact, and subtracting it loses nothing.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
// Below this the quadrant count fits those 20 bits.
constexpr double kFoldAbove = 1048576.0;

// 1/n!, folded by the compiler, which rounds each division as the machine would.
constexpr double inverseFactorial(int n) {
  double v = 1.0;
  for (int i = 2; i <= n; ++i) v /= i;
  return v;
}

// Taylor series on |r| <= pi/4: the first term left out is below 1e-19 of the result.
double sinSeries(double r) {
  double r2 = r * r;
  double p = -inverseFactorial(19);
  for (int n = 17; n >= 3; n -= 2) p = p * r2 + ((n / 2) % 2 ? -inverseFactorial(n) : inverseFactorial(n));
  return r + r * r2 * p;
}

double cosSeries(double r) {
  double r2 = r * r;
  double p = inverseFactorial(20);
  for (int n = 18; n >= 2; n -= 2) p = p * r2 + ((n / 2) % 2 ? -inverseFactorial(n) : inverseFactorial(n));
  return 1.0 + r2 * p;
}

// The angle in its quadrant: x = quadrant * pi/2 + r, |r| <= pi/4.
double reduce(float radians, int& quadrant) {
  double x = radians;
  // Past a million radians a float's step is a sixteenth of a radian, so the angle names no
  // direction worth the care below; whole turns come off first (fmod is exact), which keeps the
  // result a sine at all, where the two-part pi/2 would leave a remainder of thousands.
  if (std::fabs(x) > kFoldAbove) x = std::fmod(x, 2 * kPi);
  double k = std::nearbyint(x * kTwoOverPi);
  quadrant = static_cast<int>(k);
  return (x - k * kHalfPiHigh) - k * kHalfPiLow;
}

// atan on [0, 1]: two halvings of the angle (atan t = 2 atan(t / (1 + sqrt(1 + t^2)))) bring t
// below tan(pi/16), where 13 terms of the series are below 1e-19 of the result.
double atanUnit(double t) {
  for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
  double t2 = t * t;
  double p = 1.0 / 25.0;
  for (int n = 23; n >= 1; n -= 2) p = p * -t2 + 1.0 / n;
  return 4.0 * t * p;
}

}  // namespace

float Trig::sin(float radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  if (radians == 0) return radians;  // the reduction below would lose the sign of -0
  int q = 0;
  double r = reduce(radians, q);
  switch (q & 3) {
    case 0:
      return static_cast<float>(sinSeries(r));
    case 1:
      return static_cast<float>(cosSeries(r));
    case 2:
      return static_cast<float>(-sinSeries(r));
    default:
      return static_cast<float>(-cosSeries(r));
  }
}

float Trig::cos(float radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  int q = 0;
  double r = reduce(radians, q);
  switch (q & 3) {
    case 0:
      return static_cast<float>(cosSeries(r));
    case 1:
      return static_cast<float>(-sinSeries(r));
    case 2:
      return static_cast<float>(-cosSeries(r));
    default:
      return static_cast<float>(sinSeries(r));
  }
}

float Trig::atan2(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
  double ay = std::fabs(static_cast<double>(y)), ax = std::fabs(static_cast<double>(x));
  double a;
  if (ay == 0) {
    a = 0;
  } else if (ax == 0) {
    a = kHalfPi;
  } else if (std::isinf(ax) || std::isinf(ay)) {
    a = std::isinf(ax) ? (std::isinf(ay) ? kQuarterPi : 0.0) : kHalfPi;
  } else if (ay <= ax) {
    a = atanUnit(ay / ax);
  } else {
    a = kHalfPi - atanUnit(ax / ay);
  }
  if (std::signbit(x)) a = kPi - a;
  return static_cast<float>(std::signbit(y) ? -a : a);
}

}  // namespace platform
