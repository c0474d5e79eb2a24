// carom_synth OUTDIR: writes the game's sound clips. Nothing is recorded or downloaded; every
// clip is built here from sines and seeded noise, so the same build writes the same bytes.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "Fanfare.hpp"
#include "Jingles.hpp"
#include "Knocks.hpp"
#include "WavWriter.hpp"

namespace {

struct Recipe {
  const char* name;
  synth::Clip (*make)();
};

constexpr Recipe kRecipes[] = {
    {"cuehit", synth::cueHit},
    {"ballhit", synth::ballHit},
    {"nowin", synth::noWin},
    {"simplewin", synth::simpleWin},
    {"bonuswin", synth::bonusWin},
    {"extrabonuswin", synth::extraBonusWin},
    {"tic", synth::tic},
    {"silence", synth::silence},
    {"endofgame", synth::endOfGame},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "carom: usage: carom_synth OUTDIR\n";
    return 2;
  }
  try {
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (const Recipe& recipe : kRecipes) {
      synth::writeWav(dir / (std::string(recipe.name) + ".wav"), recipe.make().pcm());
    }
  } catch (const std::exception& e) {
    std::cerr << "carom: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
