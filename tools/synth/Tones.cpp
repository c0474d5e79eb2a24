#include "Tones.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Long enough for anything struck to die below hearing.
constexpr double kRingsOut = 9.0;

double brassEnvelope(double t, const BrassNote& note) {
  constexpr double attack = 0.035;
  if (t < attack) {
    double x = t / attack;
    return x * x * (3 - 2 * x);
  }
  double level = 0.78 + 0.22 * std::exp(-(t - attack) / 0.07);
  if (t > note.holdSeconds) {
    double r = std::min((t - note.holdSeconds) / note.releaseSeconds, 1.0);
    level *= 0.5 + 0.5 * std::cos(std::numbers::pi * r);
  }
  return level;
}

// Vibrato fades in only on held notes, the way a player leans into a long one.
double brassPitchFactor(double t) {
  double vibratoDepth = 0.0035 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
  double scoop = 0.015 * std::exp(-t / 0.025);
  return (1.0 + vibratoDepth * std::sin(kTwoPi * 5.2 * t)) * (1.0 - scoop);
}

}  // namespace

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void strike(Clip& clip, double at, std::initializer_list<Partial> partials, double attackSeconds) {
  for (const Partial& p : partials) {
    /// Runs once per sample of this partial; keeps its own phase.
    clip.add(at, kRingsOut * p.decaySeconds, [p, attackSeconds, phase = 0.0](double t) mutable {
      double ring = std::exp(-t / p.decaySeconds);
      double hz = p.hz * (p.glide + (1.0 - p.glide) * ring);
      double s = std::sin(phase);
      phase = std::fmod(phase + kTwoPi * hz / Clip::kRate, kTwoPi);
      return p.gain * std::min(1.0, t / attackSeconds) * ring * s;
    });
  }
}

void noiseTick(Clip& clip, NoiseSource& noise, Biquad filter, double at, double decaySeconds, double gain) {
  /// Runs once per sample of the burst; draws from `noise`, which outlives the call.
  clip.add(at, kRingsOut * decaySeconds, [&noise, filter, decaySeconds, gain](double t) mutable {
    double onset = std::min(1.0, t / 0.0002);
    return gain * onset * std::exp(-t / decaySeconds) * filter.process(noise.next());
  });
}

void marimbaNote(Clip& clip, NoiseSource& noise, double at, double hz, double gain, double ringSeconds) {
  strike(clip, at,
         {{hz, gain, ringSeconds},
          {hz * 3.93, gain * 0.22, ringSeconds * 0.22},
          {hz * 9.2, gain * 0.05, ringSeconds * 0.07}},
         0.0015);
  noiseTick(clip, noise, Biquad::bandPass(std::min(hz * 3.0, 8000.0), 1.2), at, 0.0015, gain * 0.25);
}

void bellNote(Clip& clip, double at, double hz, double gain, double ringSeconds) {
  strike(clip, at,
         {{hz, gain, ringSeconds},
          {hz * 2.76, gain * 0.35, ringSeconds * 0.45},
          {hz * 5.40, gain * 0.15, ringSeconds * 0.25}},
         0.001);
}

void brassNote(Clip& clip, const BrassNote& note) {
  int harmonics = std::clamp(static_cast<int>(9000.0 / note.hz), 1, 12);
  /// Runs once per sample of the note; keeps the fundamental's phase, harmonics lock to it.
  clip.add(note.at, note.holdSeconds + note.releaseSeconds, [note, harmonics, phase = 0.0](double t) mutable {
    double env = brassEnvelope(t, note);
    double brightness = 0.28 + 0.45 * env;
    double s = 0, a = 1;
    for (int k = 1; k <= harmonics; ++k, a *= brightness) s += a * std::sin(k * phase);
    phase = std::fmod(phase + kTwoPi * note.hz * brassPitchFactor(t) / Clip::kRate, kTwoPi);
    return note.gain * env * s;
  });
}

}  // namespace synth
