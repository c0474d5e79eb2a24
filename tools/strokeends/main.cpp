// carom_strokeends: plays the proving stroke of every level of a catalogue on the game's table
// and prints, one line a level, where the three balls come to rest (float bits in hex), the
// score shown and the steps taken. The browser build runs it under Node.js; the desktop's and
// the browser's lines must be the same.
//
//   carom_strokeends --levels FILE --assets DIR [--from N] [--to N]
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "StrokePlayer.hpp"
#include "platform/base/Numbers.hpp"

namespace {

std::optional<Level> parseLevel(const std::string& line) {
  std::vector<float> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ';');) {
    auto value = platform::Numbers::parseFloat(field);
    if (!value) return std::nullopt;
    fields.push_back(*value);
  }
  if (fields.size() < 8) return std::nullopt;
  return Level{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7]};
}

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
  std::ifstream file(levels);
  if (!file) return usage("cannot read " + levels);

  std::error_code ec;
  std::filesystem::path folder = std::filesystem::temp_directory_path(ec) / "carom-strokeends";
  folder += "-" + std::to_string(std::random_device{}());
  std::filesystem::create_directories(folder, ec);
  int code = 0;
  {
    StrokePlayer player(assets, folder);
    std::string line;
    std::getline(file, line);  // the header
    for (int n = 1; std::getline(file, line) && n <= to; ++n) {
      if (n < from) continue;
      auto level = parseLevel(line);
      if (!level) {
        std::cerr << "carom: " << levels << ": level " << n << ": not a level line\n";
        code = 1;
        break;
      }
      std::cout << n << " " << player.play(*level) << '\n';
    }
  }
  std::filesystem::remove_all(folder, ec);
  return code;
}
