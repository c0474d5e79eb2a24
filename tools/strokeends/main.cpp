// carom_strokeends: plays the proving stroke of every level of a catalogue on the game's table
// and prints, one line a level, where the three balls come to rest (float bits in hex), the
// score shown and the steps taken. The browser build runs it under Node.js; the desktop's and
// the browser's lines must be the same.
//
//   carom_strokeends --levels FILE --assets DIR [--from N] [--to N]
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "StrokePlayer.hpp"
#include "campaign/LevelCatalogue.hpp"

namespace {

int usage(const std::string& why) {
  std::cerr << "carom: " << why << "\nusage: carom_strokeends --levels FILE --assets DIR [--from N] [--to N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string levels, assets;
  int from = 1, to = 2400;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return usage("missing value after " + a);
    std::string v = argv[++i];
    if (a == "--levels")
      levels = v;
    else if (a == "--assets")
      assets = v;
    else if (a == "--from")
      from = std::atoi(v.c_str());
    else if (a == "--to")
      to = std::atoi(v.c_str());
    else
      return usage("unknown option " + a);
  }
  if (levels.empty() || assets.empty()) return usage("--levels and --assets are needed");
  std::ifstream file(levels, std::ios::binary);
  if (!file) return usage("cannot read " + levels);
  std::ostringstream text;
  text << file.rdbuf();
  auto catalogue = campaign::LevelCatalogue::read(text.str(), campaign::LevelCatalogue::Check::AsWritten);
  if (catalogue.fault) {
    std::cerr << "carom: " << levels << ": " << *catalogue.fault << "\n";
    return 1;
  }

  std::error_code ec;
  std::filesystem::path folder = std::filesystem::temp_directory_path(ec) / "carom-strokeends";
  folder += "-" + std::to_string(std::random_device{}());
  std::filesystem::create_directories(folder, ec);
  {
    StrokePlayer player(assets, folder);
    for (int n = std::max(from, 1); n <= std::min(to, campaign::LevelCatalogue::kLevels); ++n)
      std::cout << n << " " << player.play(catalogue.levels[static_cast<std::size_t>(n)]) << '\n';
  }
  std::filesystem::remove_all(folder, ec);
  return 0;
}
