/*
 * Works out a fade from its two ends, start time and duration whenever the alpha is asked for, so
 * nothing needs updating per frame.
 */
#include "platform/scene/Image.hpp"

#include <algorithm>

namespace platform {

void Image::setAlpha(float alpha, double now) {
  from_ = to_ = alpha;
  start_ = now;
  duration_ = 0;
}

void Image::crossFadeAlpha(float target, float duration, double now) {
  // Must come first, since alpha() reads the fields overwritten below.
  from_ = alpha(now);
  to_ = target;
  start_ = now;
  duration_ = std::max(0.0f, duration);
}

float Image::alpha(double now) const {
  if (duration_ <= 0 || now >= start_ + duration_) return to_;
  double t = std::clamp((now - start_) / duration_, 0.0, 1.0);
  return static_cast<float>(from_ + (to_ - from_) * t);
}

}  // namespace platform
