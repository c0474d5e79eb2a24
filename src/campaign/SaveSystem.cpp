/*
 * Moves the star record between memory and its file. Saving runs through Encode into one file
 * write. LoadPlayer and ReadStars share decode, but the first logs and returns a record of any
 * length, while the second stays silent and grades what it found.
 */
#include "campaign/SaveSystem.hpp"

#include <algorithm>

#include "campaign/Nrbf.hpp"
#include "campaign/Stars.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/files/DataDir.hpp"
#include "platform/files/RegularFile.hpp"

namespace campaign {

namespace {

/// What reading "gamedata.bin" came to: a failure, or a well-formed stream with or without a record.
struct Outcome {
  std::optional<PlayerData> record;
  std::optional<platform::IoError> failure;
};

Outcome decode(platform::DataDir& dataDir) {
  platform::IoError failure;
  auto bytes = dataDir.readAll(SaveSystem::kFileName, &failure, SaveSystem::kMaxFileSize);
  if (!bytes) return {std::nullopt, failure};
  Nrbf::Decoded decoded = Nrbf::read(*bytes);
  return {std::move(decoded.record), std::move(decoded.failure)};
}

}  // namespace

std::optional<platform::IoError> SaveSystem::SavePlayer(const std::vector<std::int32_t>* levelStars,
                                                        platform::DataDir& dataDir, platform::Log& log) {
  // Encode runs before the write, so lines about entries it could not copy come ahead of a write
  // failure.
  auto failure = dataDir.writeAll(kFileName, Encode(levelStars, log));
  if (failure) log.line(failure->text());
  return failure;
}

std::string SaveSystem::Encode(const std::vector<std::int32_t>* levelStars, platform::Log& log) {
  return Nrbf::write(PlayerData(levelStars, log));
}

std::optional<PlayerData> SaveSystem::LoadPlayer(platform::DataDir& dataDir, platform::Log& log) {
  if (!dataDir.exists(kFileName)) return std::nullopt;
  Outcome outcome = decode(dataDir);
  if (outcome.failure) {
    log.line(outcome.failure->text());
    return std::nullopt;
  }
  // A well-formed stream without a PlayerData also gets here, so the caller can still receive none
  // after this line.
  log.line("Deserialized SUCCESSFULLY");
  return std::move(outcome.record);
}

StarReading SaveSystem::ReadStars(platform::DataDir& dataDir) {
  using State = StarReading::State;
  StarReading reading;
  if (auto unreadable = StarReading::unreadable(dataDir.pathOf(kFileName))) return *unreadable;
  Outcome outcome = decode(dataDir);
  // Assumed from here on, since the file exists and opens; only the full check below raises it to
  // Whole.
  reading.state = State::Damaged;
  if (outcome.failure) {
    reading.problem = "did not read (" + outcome.failure->text() + ")";
  } else if (!outcome.record) {
    reading.problem = "holds no PlayerData";
  } else {
    const std::vector<std::int32_t>& stars = outcome.record->stars;
    // A record of 3 counts fills entries 0 to 2 and the rest stay 0; one longer than 2401 is cut
    // to fit.
    std::copy_n(stars.begin(), std::min(stars.size(), reading.stars.size()), reading.stars.begin());
    reading.gaveStars = true;
    // Searches the record itself, not the copy, so a bad count past entry 2400 is found as well.
    auto odd = std::find_if_not(stars.begin(), stars.end(), [](std::int32_t n) { return Stars::written(n); });
    if (stars.size() == StarReading::kEntries && odd == stars.end()) {
      reading.state = State::Whole;
    } else if (odd != stars.end()) {
      reading.problem = "holds the star count " + platform::Numbers::formatInt(*odd) + " at level " +
                        platform::Numbers::formatInt(static_cast<long long>(odd - stars.begin()));
    } else {
      reading.problem =
          "holds " + platform::Numbers::formatInt(static_cast<long long>(stars.size())) + " star counts, not 2401";
    }
  }
  return reading;
}

}  // namespace campaign
