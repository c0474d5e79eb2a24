#include "campaign/SaveSystem.hpp"

#include "campaign/Nrbf.hpp"
#include "platform/base/Log.hpp"
#include "platform/files/DataDir.hpp"

namespace campaign {

std::optional<platform::IoError> SaveSystem::SavePlayer(const std::vector<std::int32_t>* levelStars,
                                                        platform::DataDir& dataDir, platform::Log& log) {
  PlayerData record(levelStars, log);
  auto failure = dataDir.writeAll(kFileName, Nrbf::write(record));
  if (failure) log.line(failure->text());
  return failure;
}

std::optional<PlayerData> SaveSystem::LoadPlayer(platform::DataDir& dataDir, platform::Log& log) {
  if (!dataDir.exists(kFileName)) return std::nullopt;
  platform::IoError failure;
  auto bytes = dataDir.readAll(kFileName, &failure);
  if (!bytes) {
    log.line(failure.text());
    return std::nullopt;
  }
  Nrbf::Decoded decoded = Nrbf::read(*bytes);
  if (decoded.failure) {
    log.line(decoded.failure->text());
    return std::nullopt;
  }
  log.line("Deserialized SUCCESSFULLY");
  return std::move(decoded.record);
}

}  // namespace campaign
