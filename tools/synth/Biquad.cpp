/*
 * Turns a frequency and q into normalized coefficients, then filters sample by sample from the
 * last two inputs and outputs, so calls must follow time order.
 */
#include "Biquad.hpp"

#include <cmath>
#include <numbers>

#include "Clip.hpp"

namespace synth {

namespace {

struct Angle {
  double cosw, alpha;
};

// Needs q above zero and hz between 0 and kRate / 2; 11025 Hz gives w = pi/2, so cosw is about 0
// and alpha 1 / (2q).
Angle angleOf(double hz, double q) {
  double w = 2.0 * std::numbers::pi * hz / Clip::kRate;
  return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

// Dividing by a0 here spares process() a division per sample.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::lowPass(double hz, double q) {
  auto [c, a] = angleOf(hz, q);
  return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::highPass(double hz, double q) {
  auto [c, a] = angleOf(hz, q);
  return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::bandPass(double hz, double q) {
  auto [c, a] = angleOf(hz, q);
  return Biquad(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

double Biquad::process(double x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older slot is filled first, or x2_ would receive the current x.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

}  // namespace synth
