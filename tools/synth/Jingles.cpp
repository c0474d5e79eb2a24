/*
 * Builds three short clips from marimba notes, the longer two with bells on top. One seeded noise
 * source runs through each clip, so successive mallet ticks draw different noise. Finishing
 * rescales to a set peak, so gains matter relative to each other within a clip.
 */
#include "Jingles.hpp"

#include "Tones.hpp"

namespace synth {

namespace {

constexpr int C5 = 72, E5 = 76, G5 = 79, C6 = 84, E6 = 88, G6 = 91;

void marimba(Clip& clip, NoiseSource& noise, double at, int note, double gain, double ring) {
  // The millisecond's delay moves the attack off the start of the fade-in; bells placed directly
  // add it themselves, as in 0.201.
  marimbaNote(clip, noise, at + 0.001, midiHz(note), gain, ring);
}

}  // namespace

Clip simpleWin() {
  Clip clip(0.5);
  NoiseSource noise(0x5117);
  marimba(clip, noise, 0.0, C5, 0.8, 0.10);
  marimba(clip, noise, 0.11, G5, 1.0, 0.10);
  clip.finish(0.002, 0.03, -3.0);
  return clip;
}

Clip bonusWin() {
  Clip clip(0.7);
  NoiseSource noise(0xB0B5);
  marimba(clip, noise, 0.0, C5, 0.75, 0.09);
  marimba(clip, noise, 0.10, E5, 0.85, 0.10);
  marimba(clip, noise, 0.20, G5, 1.0, 0.12);
  bellNote(clip, 0.201, midiHz(G6), 0.25, 0.12);
  clip.finish(0.002, 0.04, -3.0);
  return clip;
}

Clip extraBonusWin() {
  Clip clip(1.1);
  NoiseSource noise(0xE7B0);
  // A quick run up two octaves, then the top chord struck and rolled like a mallet tremolo.
  const int run[] = {C5, E5, G5, C6, E6};
  for (int i = 0; i < 5; ++i) marimba(clip, noise, 0.08 * i, run[i], 0.7 + 0.06 * i, 0.10);
  const double roll[] = {0.40, 0.50, 0.60};
  // Levels fall 1.0, 0.75, 0.5, and each chord is spread: the first starts at 0.401, 0.413 and
  // 0.424 s.
  for (int i = 0; i < 3; ++i) {
    double level = 1.0 - 0.25 * i;
    marimba(clip, noise, roll[i], C6, 0.5 * level, 0.14);
    marimba(clip, noise, roll[i] + 0.012, E6, 0.5 * level, 0.14);
    bellNote(clip, roll[i] + 0.024, midiHz(G6), 0.3 * level, 0.15);
  }
  bellNote(clip, 0.401, midiHz(C6 + 12), 0.15, 0.2);
  clip.finish(0.002, 0.06, -2.0);
  return clip;
}

}  // namespace synth
