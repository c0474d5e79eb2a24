#include "campaign/LevelCatalogue.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/Numbers.hpp"

namespace campaign {

using platform::Numbers;

namespace {

// Two pi and a little: the catalogue writes angles within a turn of the table's up.
constexpr float kWholeTurn = 6.2832f;

std::string levelName(int level) { return "level " + Numbers::formatInt(level); }

constexpr std::array<std::string_view, LevelCatalogue::kStages> kCities = {
    "Paris",    "Marseille", "Nice",    "Toulouse", "Lyon",    "Bordeaux", "Strasbourg", "Montpellier",
    "Grenoble", "Lille",     "Avignon", "Dijon",    "Orleans", "Cannes",   "Reims",      "Limoges",
    "Tours",    "Calais",    "Metz",    "Antibes",  "Le Mans", "Bourges",  "Nantes",     "Rouen"};
}  // namespace

LevelCatalogue::Reading LevelCatalogue::read(std::string_view text, Check check) {
  Reading reading{std::vector<LevelRecord>(kEntries), std::nullopt};
  if (check == Check::AsWritten) reading.fault = textFault(text);
  // The header line is never a level, and a last piece without its line feed is never read.
  std::size_t start = text.find('\n');
  for (int level = 1; level <= kLevels && start != std::string_view::npos; ++level) {
    std::size_t end = text.find('\n', start + 1);
    if (end == std::string_view::npos) break;
    std::string_view line = text.substr(start + 1, end - start - 1);
    readLine(line, reading.levels[static_cast<std::size_t>(level)]);
    if (check == Check::AsWritten && !reading.fault) reading.fault = lineFault(line, level);
    start = end;
  }
  return reading;
}

std::vector<BallPosition> LevelCatalogue::Reading::layouts() const {
  std::vector<BallPosition> out;
  out.reserve(levels.size());
  for (const LevelRecord& r : levels) out.push_back(r.layout);
  return out;
}

void LevelCatalogue::readLine(std::string_view line, LevelRecord& into) {
  float* fields[] = {&into.layout.whiteX, &into.layout.whiteY,   &into.layout.redX,
                     &into.layout.redY,   &into.layout.yellowX,  &into.layout.yellowY,
                     &into.stroke.angle,  &into.stroke.strength, &into.share};
  std::size_t start = 0;
  for (float* field : fields) {
    std::size_t end = line.find(';', start);
    *field = platform::Numbers::parseFloat(line.substr(start, end - start)).value_or(0.0f);
    // A line with fewer fields is damaged data (or an older catalogue without the strokes): its
    // missing numbers stay 0.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // The hint plays the stroke and the lesson draws it: one the slider and the aim could not give
  // (no pull, more than a full one, an angle past a whole turn) is no stroke at all.
  const Stroke& s = into.stroke;
  if (!(s.strength > 0 && s.strength <= 1 && std::fabs(s.angle) <= kWholeTurn)) into.stroke = {};
}

std::optional<std::string> LevelCatalogue::textFault(std::string_view text) {
  std::size_t header = text.find('\n');
  if (text.substr(0, header) != kHeader) return "the header line is not \"" + std::string(kHeader) + "\"";
  long long lines = std::count(text.begin(), text.end(), '\n') - 1;
  // What follows the final line feed must be nothing.
  if (lines < kLevels || text.back() != '\n')
    return levelName(static_cast<int>(std::min<long long>(lines + 1, kLevels))) +
           ": missing, or its line has no line feed";
  if (lines > kLevels) return "more than " + Numbers::formatInt(kLevels) + " level lines";
  return std::nullopt;
}

std::optional<std::string> LevelCatalogue::lineFault(std::string_view line, int level) {
  std::size_t fields = static_cast<std::size_t>(std::count(line.begin(), line.end(), ';')) + 1;
  if (fields != kFields)
    return levelName(level) + ": " + Numbers::formatInt(static_cast<long long>(fields)) + " fields instead of 9";
  std::size_t start = 0;
  for (std::size_t i = 0; i < kFields; ++i) {
    std::size_t end = line.find(';', start);
    std::string_view field = line.substr(start, end - start);
    auto value = Numbers::parseFloat(field);
    if (!value || Numbers::formatFloat(*value) != field)
      return levelName(level) + ": field " + Numbers::formatInt(static_cast<long long>(i)) + " \"" +
             std::string(field) + "\" is not a number as the catalogue writes it";
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> LevelCatalogue::label(int level) {
  if (level == 0) return "Challenge";
  int stage = stageOf(level);
  if (stage == 0) return std::nullopt;
  // Level 250 is in stage 3, which begins at level 201, so it becomes "Nice - Level 50".
  int withinStage = level - firstLevel(stage) + 1;
  return std::string(kCities[static_cast<std::size_t>(stage - 1)]) + " - Level " +
         platform::Numbers::formatInt(withinStage);
}

int LevelCatalogue::stageOf(int level) {
  if (level < 1 || level > kLevels) return 0;
  // Taking 1 off first keeps a stage's last level in it: 100 gives 99 / 100 + 1 = 1, and 101 gives
  // 100 / 100 + 1 = 2.
  return (level - 1) / kLevelsPerStage + 1;
}

const std::array<std::string_view, LevelCatalogue::kStages>& LevelCatalogue::cityNames() { return kCities; }

}  // namespace campaign
