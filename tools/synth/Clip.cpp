/*
 * Sums sounds into a buffer of doubles whose length is fixed at construction, then shapes and
 * converts it. Sounds go in first, finishing fades, centres and scales the whole mix, and the
 * 16-bit conversion comes last, so overlapping sounds may exceed full scale while mixing.
 */
#include "Clip.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

std::size_t toFrames(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * Clip::kRate));
}

// Rises from 0 at i = 0 to 1 at i = n.
double halfCosine(std::size_t i, std::size_t n) {
  return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
}

}  // namespace

Clip::Clip(double seconds) : samples_(toFrames(seconds), 0.0) {}

void Clip::add(double at, double seconds, const std::function<double(double)>& signal) {
  std::size_t first = toFrames(at);
  // A sound starting past the end gets last below first, so the loop never runs.
  std::size_t last = std::min(first + toFrames(seconds), samples_.size());
  for (std::size_t i = first; i < last; ++i) {
    samples_[i] += signal(static_cast<double>(i - first) / kRate);
  }
}

std::vector<double> Clip::fadeWindow(double fadeInSeconds, double fadeOutSeconds) const {
  std::size_t n = samples_.size();
  // At least one frame avoids dividing by zero in halfCosine, and at most half the clip keeps the
  // fades from overlapping.
  std::size_t in = std::clamp<std::size_t>(toFrames(fadeInSeconds), 1, n / 2);
  std::size_t out = std::clamp<std::size_t>(toFrames(fadeOutSeconds), 1, n / 2);
  std::vector<double> w(n, 1.0);
  for (std::size_t i = 0; i < in; ++i) w[i] = halfCosine(i, in);
  for (std::size_t i = 0; i < out; ++i) w[n - 1 - i] = halfCosine(i, out);
  return w;
}

void Clip::finish(double fadeInSeconds, double fadeOutSeconds, double peakDbfs) {
  // fadeWindow needs two frames or more, or its clamp's upper bound would fall below 1.
  if (samples_.size() < 2) return;
  std::vector<double> w = fadeWindow(fadeInSeconds, fadeOutSeconds);
  double sum = 0, weight = 0;
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    samples_[i] *= w[i];
    sum += samples_[i];
    weight += w[i];
  }
  // Taking the offset out in the window's shape keeps both ends at exactly zero.
  double offset = sum / weight;
  // The subtracted amounts add up to sum, so the mean becomes zero.
  for (std::size_t i = 0; i < samples_.size(); ++i) samples_[i] -= offset * w[i];
  scaleToPeak(peakDbfs);
}

void Clip::scaleToPeak(double peakDbfs) {
  double peak = 0;
  for (double s : samples_) peak = std::max(peak, std::abs(s));
  if (peak == 0) return;
  // For example, -6 dBFS asks for a peak of about 0.501.
  double gain = std::pow(10.0, peakDbfs / 20.0) / peak;
  for (double& s : samples_) s *= gain;
}

std::vector<std::int16_t> Clip::pcm() const {
  std::vector<std::int16_t> out;
  out.reserve(samples_.size());
  for (double s : samples_) {
    // Clamping first keeps the result within -32767 to 32767.
    long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
    out.push_back(static_cast<std::int16_t>(v));
  }
  return out;
}

}  // namespace synth
