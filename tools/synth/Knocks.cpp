#include "Knocks.hpp"

#include "Tones.hpp"

namespace synth {

// Sounds start a millisecond in so the fade-in does not blunt their attack.
constexpr double kOnset = 0.001;

Clip cueHit() {
  Clip clip(0.12);
  NoiseSource noise(0xC0E);
  // Leather on ivory through a maple shaft: a low body thump under a few wooden modes.
  strike(clip, kOnset,
         {{190, 0.35, 0.018}, {430, 1.0, 0.022}, {790, 0.6, 0.014}, {1170, 0.45, 0.010}, {1490, 0.3, 0.007}});
  noiseTick(clip, noise, Biquad::bandPass(2400, 0.9), kOnset, 0.0008, 1.6);
  clip.finish(0.002, 0.008, -3.0);
  return clip;
}

Clip ballHit() {
  Clip clip(0.06);
  NoiseSource noise(0xBA11);
  // Ivory is hard and small: only high modes, and they are gone almost at once.
  strike(clip, kOnset, {{2350, 1.0, 0.0095}, {3410, 0.7, 0.0070}, {4230, 0.55, 0.0050}, {5020, 0.35, 0.0040}});
  noiseTick(clip, noise, Biquad::highPass(3000, 0.7), kOnset, 0.0005, 1.2);
  clip.finish(0.002, 0.006, -4.0);
  return clip;
}

Clip noWin() {
  Clip clip(0.42);
  // A soft falling "bonk-bonk": rounded sines with little overtone, sagging in pitch.
  constexpr double attack = 0.006;
  strike(clip, kOnset, {{220, 1.0, 0.075, 0.94}, {440, 0.18, 0.04, 0.94}, {95, 0.5, 0.03}}, attack);
  strike(clip, 0.15, {{165, 1.0, 0.075, 0.92}, {330, 0.15, 0.04, 0.92}, {80, 0.4, 0.03}}, attack);
  clip.finish(0.003, 0.04, -6.0);
  return clip;
}

Clip tic() {
  Clip clip(0.03);
  NoiseSource noise(0x71C);
  // A menu tick must not compete with the table: small, soft and short.
  strike(clip, kOnset, {{1800, 1.0, 0.0035}, {3700, 0.3, 0.0018}});
  noiseTick(clip, noise, Biquad::bandPass(4000, 1.0), kOnset, 0.0004, 0.8);
  clip.finish(0.002, 0.005, -14.0);
  return clip;
}

Clip silence() {
  Clip clip(0.5);
  clip.finish(0.002, 0.002, -1.0);
  return clip;
}

}  // namespace synth
