#include "campaign/StarFiles.hpp"

#include <algorithm>

#include "campaign/LinesFile.hpp"
#include "campaign/SaveSystem.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/files/BadCopy.hpp"
#include "platform/files/DataDir.hpp"

namespace campaign {

using platform::Numbers;

std::vector<std::int32_t> StarFiles::LoadForTable(platform::DataDir& dataDir, platform::Log& log) {
  std::vector<std::int32_t> stars(StarReading::kEntries, 0);
  std::optional<PlayerData> record;
  if (dataDir.exists(SaveSystem::kFileName)) record = SaveSystem::LoadPlayer(dataDir, log);
  bool recordWhole = record && record->stars.size() == StarReading::kEntries;
  if (!recordWhole) {
    StarReading lines = LinesFile::readStars(dataDir);
    if (lines.whole() || (!record && lines.gaveStars)) {
      StarReading bin = SaveSystem::ReadStars(dataDir);
      log.line("LOADED STARS from lines.dat, as " + std::string(SaveSystem::kFileName) + " " + bin.problem);
      logFirstCounts(lines.stars, log);
      return lines.stars;
    }
  }
  if (!record) return stars;  // the failure, if any, is logged by LoadPlayer
  log.line("LOADED STARS from .bin");
  std::copy_n(record->stars.begin(), std::min(stars.size(), record->stars.size()), stars.begin());
  logFirstCounts(stars, log);
  return stars;
}

void StarFiles::LoadForStages(std::array<std::int32_t, StarReading::kEntries>& levelStars, platform::DataDir& dataDir,
                              platform::Log& log) {
  StarReading lines = LinesFile::read(levelStars, dataDir, log);
  if (lines.whole()) return;
  StarReading bin = SaveSystem::ReadStars(dataDir);
  // Where neither reads whole, lines.dat keeps what it gave, as the table keeps a short record.
  if (!bin.whole() && (lines.gaveStars || !bin.gaveStars)) return;
  std::copy(bin.stars.begin(), bin.stars.end(), levelStars.begin());
  log.line("LOADED STARS from .bin, as " + std::string(LinesFile::kFileName) + " " + lines.problem);
}

void StarFiles::Save(const std::vector<std::int32_t>& levelStars, platform::DataDir& dataDir, platform::Log& log) {
  if (dataDir.root().empty()) return;  // no folder to save in, which the start has said
  // A file that holds what the game last wrote into it is whole; any other is read and judged.
  auto replaceable = [&](std::string_view name, auto read) {
    return dataDir.holdsLastWrite(name) || mayReplace(name, read(dataDir), dataDir, log);
  };
  std::string bin, lines;
  std::vector<platform::DataDir::Write> writes;
  if (replaceable(SaveSystem::kFileName, SaveSystem::ReadStars)) {
    bin = SaveSystem::Encode(&levelStars, log);
    writes.push_back({SaveSystem::kFileName, bin});
  }
  if (replaceable(LinesFile::kFileName, LinesFile::readStars)) {
    lines = LinesFile::text(levelStars);
    writes.push_back({LinesFile::kFileName, lines});
  }
  // Both are replaced together, gamedata.bin first, with the folder flushed once for the two.
  if (writes.empty()) return;
  // A failure stops the files before their renames: neither is replaced, and each logs it, as
  // SavePlayer and the lines writer each log their own.
  if (auto failure = dataDir.writeTogether(writes))
    for (std::size_t i = 0; i < writes.size(); ++i) log.line(failure->text());
}

void StarFiles::logFirstCounts(const std::vector<std::int32_t>& stars, platform::Log& log) {
  for (std::size_t i = 0; i <= 10; ++i)
    log.line(Numbers::formatInt(static_cast<long long>(i)) + ": " + Numbers::formatInt(stars[i]));
}

bool StarFiles::mayReplace(std::string_view fileName, const StarReading& reading, platform::DataDir& dataDir,
                           platform::Log& log) {
  using State = StarReading::State;
  std::string name(fileName);
  if (reading.state == State::Missing || reading.state == State::Whole) return true;
  if (reading.state == State::NotAFile) {
    log.line(name + " " + reading.problem + "; it is left as it is and the stars are not saved in it");
    return false;
  }
  std::filesystem::path movedTo;
  if (auto failure = platform::BadCopy::keep(dataDir.pathOf(fileName), movedTo)) {
    log.line(name + " " + reading.problem + " and cannot be kept aside (" + failure->text() +
             "); it is not written over");
    return false;
  }
  log.line(name + " " + reading.problem + "; it is kept as " + movedTo.filename().string());
  return true;
}

}  // namespace campaign
