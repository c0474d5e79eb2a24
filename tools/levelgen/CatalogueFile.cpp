/*
 * Writes levels as catalogue text and reads them back, leaving the reading to the game's own
 * LevelCatalogue and turning the fault it reports into an exception.
 */
#include "CatalogueFile.hpp"

#include <stdexcept>

#include "platform/base/Numbers.hpp"

namespace levelgen {

using platform::Numbers;

std::string CatalogueFile::format(const std::vector<LevelRecord>& levels) {
  std::string out = std::string(kHeader) + "\n";
  for (const LevelRecord& r : levels) {
    const campaign::BallPosition& b = r.layout;
    for (float v : {b.whiteX, b.whiteY, b.redX, b.redY, b.yellowX, b.yellowY, r.stroke.angle, r.stroke.strength})
      out += Numbers::formatFloat(v) + ";";
    out += Numbers::formatFloat(r.share) + "\n";
  }
  return out;
}

std::vector<LevelRecord> CatalogueFile::parse(std::string_view text) {
  auto reading = campaign::LevelCatalogue::read(text, campaign::LevelCatalogue::Check::AsWritten);
  if (reading.fault) throw std::runtime_error(*reading.fault);
  // The reading's first slot is not a level, so skipping it puts level 1 at index 0.
  return {reading.levels.begin() + 1, reading.levels.end()};
}

}  // namespace levelgen
