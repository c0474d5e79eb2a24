#include "Fanfare.hpp"

#include <vector>

#include "Tones.hpp"

namespace synth {

namespace {

struct Chord {
  double at;
  double holdSeconds;
  std::vector<int> notes;  // lowest first; the top one carries the tune
  double releaseSeconds = 0.07;
};

void play(Clip& clip, const Chord& chord) {
  for (std::size_t i = 0; i < chord.notes.size(); ++i) {
    bool bass = i == 0, tune = i + 1 == chord.notes.size();
    double gain = bass ? 0.30 : tune ? 0.32 : 0.2;
    // A section never lands as one: a few milliseconds between players keeps it alive.
    double late = 0.004 * static_cast<double>(i % 3);
    brassNote(clip, {chord.at + late, chord.holdSeconds, midiHz(chord.notes[i]), gain, chord.releaseSeconds});
  }
}

}  // namespace

Clip endOfGame() {
  Clip clip(2.5);
  // Three pickups on the dominant, then I - IV - V7 and a long tonic chord to close the campaign.
  const std::vector<Chord> score = {
      {0.002, 0.075, {55, 67}, 0.03},
      {0.132, 0.075, {55, 67}, 0.03},
      {0.262, 0.075, {55, 67}, 0.03},
      {0.40, 0.30, {48, 64, 67, 72}},
      {0.78, 0.30, {53, 65, 69, 72}},
      {1.16, 0.30, {43, 62, 65, 71}},
      {1.54, 0.62, {48, 55, 64, 67, 72, 76}, 0.32},
  };
  for (const Chord& chord : score) play(clip, chord);
  clip.finish(0.002, 0.02, -2.0);
  return clip;
}

}  // namespace synth
