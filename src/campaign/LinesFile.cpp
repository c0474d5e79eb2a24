/*
 * Keeps the star counts as a text file with one number per line, where the line index, from 0, is
 * the level number. Writing formats the whole list at once. Reading goes through counts, which
 * turns lines into stars plus a verdict of whole or damaged; read also copies the stars into the
 * caller's array and logs them, while readStars only reports.
 */
#include "campaign/LinesFile.hpp"

#include "campaign/Stars.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/files/DataDir.hpp"
#include "platform/files/RegularFile.hpp"

namespace campaign {

using platform::Numbers;

std::optional<platform::IoError> LinesFile::write(const std::vector<std::int32_t>& levelStars,
                                                  platform::DataDir& dataDir, platform::Log& log) {
  auto failure = dataDir.writeAll(kFileName, text(levelStars));
  if (failure) log.line(failure->text());
  return failure;
}

std::string LinesFile::text(const std::vector<std::int32_t>& levelStars) {
  std::string text;
  text.reserve(kLines * 2);  // a digit and its line feed each, as the counts are
  for (std::size_t i = 0; i < kLines; ++i) {
    // A short list is filled up with zeros and a long one is cut, so the file gets kLines lines
    // whatever the list's size.
    text += Numbers::formatInt(i < levelStars.size() ? levelStars[i] : 0);
    text += '\n';
  }
  return text;
}

std::optional<std::vector<std::string>> LinesFile::lines(platform::DataDir& dataDir, platform::IoError& failure) {
  return dataDir.readLines(kFileName, &failure, kLines, kMaxFileSize);  // later lines are never read
}

StarReading LinesFile::counts(const std::vector<std::string>& lines) {
  StarReading reading;
  reading.state = StarReading::State::Whole;
  for (std::size_t i = 0; i < kLines; ++i) {
    auto value = i < lines.size() ? Numbers::parseInt(lines[i]) : std::nullopt;
    // A line that is missing or does not parse counts as 0, while a number that Stars::written
    // rejects is still kept as read.
    reading.stars[i] = value.value_or(0);
    reading.gaveStars = reading.gaveStars || value.has_value();
    if ((value && Stars::written(*value)) || !reading.whole()) continue;
    reading.state = StarReading::State::Damaged;
    std::string line = Numbers::formatInt(static_cast<long long>(i));
    if (value)
      reading.problem = "holds the star count " + Numbers::formatInt(*value) + " on line " + line;
    else
      reading.problem = i < lines.size()
                            ? "has no count on line " + line
                            : "holds " + Numbers::formatInt(static_cast<long long>(lines.size())) + " lines, not 2401";
  }
  return reading;
}

StarReading LinesFile::read(std::array<std::int32_t, kLines>& levelStars, platform::DataDir& dataDir,
                            platform::Log& log) {
  // On this path and on a failed read below, levelStars keeps what the caller had in it.
  if (!dataDir.exists(kFileName)) return readStars(dataDir);  // missing, or not a file to read
  platform::IoError failure;
  auto found = lines(dataDir, failure);
  if (!found) {
    log.line(failure.text());
    StarReading reading;
    reading.state = StarReading::State::Damaged;
    reading.problem = "did not read (" + failure.text() + ")";
    return reading;
  }
  // A damaged reading is copied too, so the caller has to look at the returned state to tell it
  // from a whole one.
  StarReading reading = counts(*found);
  for (std::size_t i = 0; i < kLines; ++i) {
    levelStars[i] = reading.stars[i];
    log.line(Numbers::formatInt(static_cast<long long>(i)) + ", " + Numbers::formatInt(levelStars[i]));
  }
  return reading;
}

StarReading LinesFile::readStars(platform::DataDir& dataDir) {
  StarReading reading;
  // What StarReading::unreadable reports about the path is returned before any attempt to read
  // lines.
  if (auto unreadable = StarReading::unreadable(dataDir.pathOf(kFileName))) return *unreadable;
  platform::IoError failure;
  auto found = lines(dataDir, failure);
  if (found) return counts(*found);
  reading.state = StarReading::State::Damaged;
  reading.problem = "did not read (" + failure.text() + ")";
  return reading;
}

}  // namespace campaign
