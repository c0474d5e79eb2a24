#pragma once

namespace synth {

/// A second-order filter (the usual audio cookbook shapes) for colouring noise transients.
class Biquad {
 public:
  static Biquad lowPass(double hz, double q);
  static Biquad highPass(double hz, double q);
  /// Unity gain at the centre frequency.
  static Biquad bandPass(double hz, double q);

  double process(double x);

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace synth
