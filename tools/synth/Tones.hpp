#pragma once

#include <initializer_list>

#include "Biquad.hpp"
#include "Clip.hpp"
#include "NoiseSource.hpp"

namespace synth {

/// One damped sine of a struck body. `glide` is where the pitch sinks to as it rings
/// (1 keeps it steady), on the same time scale as the decay.
struct Partial {
  double hz;
  double gain;
  double decaySeconds;
  double glide = 1.0;
};

/// Partials struck together at `at`, each rising over `attackSeconds` then dying away.
void strike(Clip& clip, double at, std::initializer_list<Partial> partials, double attackSeconds = 0.0005);

/// A burst of filtered noise: the contact itself, before the body rings.
void noiseTick(Clip& clip, NoiseSource& noise, Biquad filter, double at, double decaySeconds, double gain);

/// A marimba bar: the fundamental, the bar's tuned partial near four times it, and a mallet tick.
void marimbaNote(Clip& clip, NoiseSource& noise, double at, double hz, double gain, double ringSeconds);

/// A small bell, bright and inharmonic, for sparkle over the marimba.
void bellNote(Clip& clip, double at, double hz, double gain, double ringSeconds);

/// A brass voice: swells in with a slight scoop up to pitch, brightens as it gets louder, takes
/// a gentle vibrato when held, and is released to silence over `releaseSeconds`.
struct BrassNote {
  double at;
  double holdSeconds;
  double hz;
  double gain;
  double releaseSeconds = 0.06;
};
void brassNote(Clip& clip, const BrassNote& note);

/// Equal-tempered pitch of a MIDI note number (69 is A 440).
double midiHz(int note);

}  // namespace synth
