/*
 * Writes the level catalogue as text and reads it back, accepting only what the writer would have
 * produced. parse() checks the header and the line count before it hands each line to parseLine(),
 * which compares every number with its own reformatted text. The order of the fields is fixed in
 * the header, in format() and in parseLine(), so a change to one needs the others.
 */
#include "CatalogueFile.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/base/Numbers.hpp"

namespace levelgen {

using platform::Numbers;

namespace {

// Keeps empty pieces: "a;;b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result has a front. The pieces point into text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == at) {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return out;
}

std::string levelName(int level) { return "level " + Numbers::formatInt(level); }

}  // namespace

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
  std::vector<std::string_view> lines = split(text, '\n');
  if (lines.front() != kHeader) throw std::runtime_error("the header line is not \"" + std::string(kHeader) + "\"");
  // The last piece is what follows the final line feed, which must be nothing.
  int layouts = static_cast<int>(lines.size()) - 2;
  // A whole file splits into 2402 pieces: header, 2400 levels and the empty end. Without the last
  // line feed there are 2401, layouts is 2399 and the error names level 2400.
  if (layouts < kLevels || !lines.back().empty())
    throw std::runtime_error(levelName(std::min(layouts + 1, kLevels)) + ": missing, or its line has no line feed");
  if (layouts > kLevels) throw std::runtime_error("more than " + Numbers::formatInt(kLevels) + " level lines");
  std::vector<LevelRecord> out;
  for (int level = 1; level <= kLevels; ++level)
    out.push_back(parseLine(lines[static_cast<std::size_t>(level)], level));
  return out;
}

LevelRecord CatalogueFile::parseLine(std::string_view line, int level) {
  std::vector<std::string_view> fields = split(line, ';');
  if (fields.size() != 9)
    throw std::runtime_error(levelName(level) + ": " + Numbers::formatInt(static_cast<long long>(fields.size())) +
                             " fields instead of 9");
  float v[9];
  for (std::size_t i = 0; i < 9; ++i) {
    auto value = Numbers::parseFloat(fields[i]);
    // Formatting the value again rejects other spellings of the same number, such as a trailing
    // zero.
    if (!value || Numbers::formatFloat(*value) != fields[i])
      throw std::runtime_error(levelName(level) + ": field " + Numbers::formatInt(static_cast<long long>(i)) + " \"" +
                               std::string(fields[i]) + "\" is not a number as the catalogue writes it");
    v[i] = *value;
  }
  return {{v[0], v[1], v[2], v[3], v[4], v[5]}, {v[6], v[7]}, v[8]};
}

}  // namespace levelgen
