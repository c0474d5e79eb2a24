#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

/// One mono clip being mixed, in floating point until it is finished into 16-bit samples.
class Clip {
 public:
  static constexpr int kRate = 44100;

  explicit Clip(double seconds);

  std::size_t frames() const { return samples_.size(); }

  /// Mixes a sound in from `at` seconds for `seconds` (cut at the clip's end).
  /// `signal` is called once per sample with the time since `at`, in increasing order, so it
  /// may keep phase or filter state; it may not touch this clip.
  void add(double at, double seconds, const std::function<double(double)>& signal);

  /// Readies the clip for playing: raised-cosine fades at both ends (so the first and last
  /// samples are zero and the mixer never clicks), no DC offset, and the loudest sample at
  /// `peakDbfs`. A silent clip stays silent.
  void finish(double fadeInSeconds, double fadeOutSeconds, double peakDbfs);

  /// The clip as 16-bit samples; call after finish().
  std::vector<std::int16_t> pcm() const;

 private:
  std::vector<double> fadeWindow(double fadeInSeconds, double fadeOutSeconds) const;
  void scaleToPeak(double peakDbfs);

  std::vector<double> samples_;
};

}  // namespace synth
