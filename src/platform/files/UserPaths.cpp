#include "platform/files/UserPaths.hpp"

#include <cstdlib>
#include <optional>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  fs::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

fs::path UserPaths::defaultPrefsFile() {
  if (auto config = absoluteVariable("XDG_CONFIG_HOME")) return *config / "carom" / "prefs.json";
  if (auto home = absoluteVariable("HOME")) return *home / ".config" / "carom" / "prefs.json";
  return {};  // not into whatever folder the game was started in
}

fs::path UserPaths::defaultDataDir() {
  if (auto data = absoluteVariable("XDG_DATA_HOME")) return *data / "carom";
  if (auto home = absoluteVariable("HOME")) return *home / ".local" / "share" / "carom";
  return {};
}

fs::path UserPaths::defaultCacheDir() {
  if (auto cache = absoluteVariable("XDG_CACHE_HOME")) return *cache / "carom";
  if (auto home = absoluteVariable("HOME")) return *home / ".cache" / "carom";
  return {};  // what is only worth keeping does not go into whatever folder the game runs in
}

}  // namespace platform
