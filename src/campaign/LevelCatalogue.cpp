/*
 * Turns the layout text into a table indexed by level number, and level numbers into stages and
 * labels. The reader walks the text from line feed to line feed and passes each line to a field
 * splitter, which fills that level's entry in place. Labels are built from the stage arithmetic
 * and the city table.
 */
#include "campaign/LevelCatalogue.hpp"

#include "platform/base/Numbers.hpp"

namespace campaign {

namespace {
constexpr std::array<std::string_view, LevelCatalogue::kStages> kCities = {
    "Paris",    "Marseille", "Nice",    "Toulouse", "Lyon",    "Bordeaux", "Strasbourg", "Montpellier",
    "Grenoble", "Lille",     "Avignon", "Dijon",    "Orleans", "Cannes",   "Reims",      "Limoges",
    "Tours",    "Calais",    "Metz",    "Antibes",  "Le Mans", "Bourges",  "Nantes",     "Rouen"};
}  // namespace

std::vector<BallPosition> LevelCatalogue::read(std::string_view text) {
  std::vector<BallPosition> layouts(kEntries);
  // The header line is never a level, and a last piece without its line feed is never read.
  std::size_t start = text.find('\n');
  // `start` stays on the line feed before the level's line, so level 1 is the text between the
  // first and second line feeds.
  for (int level = 1; level <= kLevels && start != std::string_view::npos; ++level) {
    std::size_t end = text.find('\n', start + 1);
    if (end == std::string_view::npos) break;
    readLine(text.substr(start + 1, end - start - 1), layouts[static_cast<std::size_t>(level)]);
    start = end;
  }
  return layouts;
}

void LevelCatalogue::readLine(std::string_view line, BallPosition& into) {
  float* fields[] = {&into.whiteX, &into.whiteY, &into.redX, &into.redY, &into.yellowX, &into.yellowY};
  std::size_t start = 0;
  for (float* field : fields) {
    // Without a further semicolon `end` is npos, and the oversized length passed to substr is
    // clipped to the rest of the line, so the last field needs no semicolon after it.
    std::size_t end = line.find(';', start);
    *field = platform::Numbers::parseFloat(line.substr(start, end - start)).value_or(0.0f);
    // A line with fewer than six fields is damaged data: its missing coordinates stay 0.
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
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
