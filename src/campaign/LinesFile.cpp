#include "campaign/LinesFile.hpp"

#include "platform/base/Log.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/files/DataDir.hpp"

namespace campaign {

using platform::Numbers;

std::optional<platform::IoError> LinesFile::write(const std::vector<std::int32_t>& levelStars,
                                                  platform::DataDir& dataDir, platform::Log& log) {
  std::vector<std::string> lines;
  lines.reserve(kLines);
  for (std::size_t i = 0; i < kLines; ++i)
    lines.push_back(Numbers::formatInt(i < levelStars.size() ? levelStars[i] : 0));
  auto failure = dataDir.writeLines(kFileName, lines);
  if (failure) log.line(failure->text());
  return failure;
}

void LinesFile::read(std::array<std::int32_t, kLines>& levelStars, platform::DataDir& dataDir, platform::Log& log) {
  if (!dataDir.exists(kFileName)) return;
  platform::IoError failure;
  auto lines = dataDir.readLines(kFileName, &failure, kLines);  // later lines are never read
  if (!lines) {
    // The screen then shows no points; the file itself is left for the next save to replace.
    log.line(failure.text());
    return;
  }
  for (std::size_t i = 0; i < kLines; ++i) {
    std::int32_t value = i < lines->size() ? Numbers::parseInt((*lines)[i]).value_or(0) : 0;
    levelStars[i] = value;
    log.line(Numbers::formatInt(static_cast<long long>(i)) + ", " + Numbers::formatInt(value));
  }
}

}  // namespace campaign
