#include "campaign/StarFiles.hpp"

#include <algorithm>

#include "campaign/LinesFile.hpp"
#include "campaign/ProgressPrefs.hpp"
#include "campaign/SaveSystem.hpp"
#include "campaign/Stars.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/files/BadCopy.hpp"
#include "platform/files/DataDir.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/files/SaveHealth.hpp"
#include "platform/scene/Game.hpp"

namespace campaign {

using platform::Numbers;

namespace {
const std::string kNoFolder = "Progress not saved: no folder to keep it in";
const std::string kHeldElsewhere = "Progress not saved: carom is already running";
const std::string kUnreadable = "Progress not saved: a save file cannot be read";
const std::string kLeftAlone = "Progress not saved: a save file cannot be replaced";
}  // namespace

std::vector<std::int32_t> StarFiles::LoadForTable(platform::DataDir& dataDir, platform::Log& log) {
  std::vector<std::int32_t> stars(StarReading::kEntries, 0);
  std::optional<PlayerData> record;
  if (dataDir.exists(SaveSystem::kFileName)) record = SaveSystem::LoadPlayer(dataDir, log);
  // A count the game never writes is a flipped bit or worse: the record is damaged as a whole.
  bool recordWhole =
      record && record->stars.size() == StarReading::kEntries &&
      std::all_of(record->stars.begin(), record->stars.end(), [](std::int32_t n) { return Stars::written(n); });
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

StarFiles::Outcome StarFiles::Save(const std::vector<std::int32_t>& levelStars, platform::DataDir& dataDir,
                                   platform::Log& log) {
  if (dataDir.root().empty()) return {false, kNoFolder};  // which the start has said
  if (!dataDir.saves()) return {false, kHeldElsewhere};
  // A file that holds what the game last wrote into it is whole; any other is read and judged.
  StarReading binRead, linesRead;
  bool binKnown = dataDir.holdsLastWrite(SaveSystem::kFileName);
  bool linesKnown = dataDir.holdsLastWrite(LinesFile::kFileName);
  if (!binKnown) binRead = SaveSystem::ReadStars(dataDir);
  if (!linesKnown) linesRead = LinesFile::readStars(dataDir);
  // A file the game may not read may be whole: neither is written while it cannot be judged,
  // or the two would part.
  for (auto [name, reading] : {std::pair{SaveSystem::kFileName, &binRead}, {LinesFile::kFileName, &linesRead}})
    if (reading->state == StarReading::State::Unreadable) {
      log.line(std::string(name) + " " + reading->problem + "; it is left as it is and the stars are not saved");
      return {false, kUnreadable};
    }
  std::string bin, lines;
  std::vector<platform::DataDir::Write> writes;
  bool leftOut = false;
  if (binKnown || mayReplace(SaveSystem::kFileName, binRead, dataDir, log)) {
    bin = SaveSystem::Encode(&levelStars, log);
    writes.push_back({SaveSystem::kFileName, bin});
  } else {
    leftOut = true;
  }
  if (linesKnown || mayReplace(LinesFile::kFileName, linesRead, dataDir, log)) {
    lines = LinesFile::text(levelStars);
    writes.push_back({LinesFile::kFileName, lines});
  } else {
    leftOut = true;
  }
  // Both are replaced together, gamedata.bin first, with the folder flushed once for the two.
  if (writes.empty()) return {false, kLeftAlone};
  // A failure stops the files before their renames: neither is replaced, and each logs it, as
  // SavePlayer and the lines writer each log their own.
  if (auto failure = dataDir.writeTogether(writes)) {
    for (std::size_t i = 0; i < writes.size(); ++i) log.line(failure->text());
    return {false, platform::SaveHealth::writeFailed(failure->message)};
  }
  // The record is in the file still standing: its level is unlocked with its stars there.
  if (leftOut) return {true, kLeftAlone};
  return {};
}

void StarFiles::SaveProgress(const std::vector<std::int32_t>& levelStars, platform::Game& game) {
  Outcome outcome = Save(levelStars, game.dataDir(), game.log());
  platform::SaveHealth& health = game.saveHealth();
  if (outcome.notice.empty())
    health.succeed(platform::SaveHealth::Part::Stars);
  else
    health.fail(platform::SaveHealth::Part::Stars, outcome.notice);
  if (outcome.kept) {
    game.prefs().releaseHeld();
    return;
  }
  // The files keep the last level they have the stars of, and the game its completion likewise.
  game.prefs().holdBack(ProgressPrefs::kLastLevel);
  game.prefs().holdBack(ProgressPrefs::kGameComplete);
}

int StarFiles::UnlockedByStars(platform::DataDir& dataDir) {
  // A 0 may be a miss or a plain carom: the files cannot tell, so only counts above 0 unlock.
  int unlocked = 1;
  for (const StarReading& reading : {SaveSystem::ReadStars(dataDir), LinesFile::readStars(dataDir)}) {
    if (!reading.whole()) continue;
    for (int level = ProgressPrefs::kLastLevelCap; level >= unlocked; --level)
      if (reading.stars[static_cast<std::size_t>(level)] > 0) {
        unlocked = std::max(unlocked, std::min(level + 1, ProgressPrefs::kLastLevelCap));
        break;
      }
  }
  return unlocked;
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
  if (reading.state == State::NotAFile || reading.state == State::Unreadable) {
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
