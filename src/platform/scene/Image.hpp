#pragma once

#include <string>

#include "platform/base/Color.hpp"

namespace platform {

/// An on-screen picture whose alpha can be set at once or cross-faded over a time, in game time.
class Image {
 public:
  explicit Image(std::string asset) : asset(std::move(asset)) {}

  std::string asset;
  int sortingOrder = 20;
  bool enabled = true;

  /// Sets the alpha at once and ends any fade.
  void setAlpha(float alpha, double now);
  /// Fades from the alpha shown now to the target over the duration.
  void crossFadeAlpha(float target, float duration, double now);
  float alpha(double now) const;

 private:
  float from_ = 1, to_ = 1;
  double start_ = 0, duration_ = 0;
};

}  // namespace platform
