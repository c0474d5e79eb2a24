#pragma once

#include <filesystem>

namespace platform {

/// The player's files in the browser: the page keeps the folder they live in in IndexedDB
/// (emscripten's IDBFS), loaded before the game starts. Files are still written whole through
/// AtomicFile into memory; after each one the folder is written back to IndexedDB in one
/// transaction, which the browser commits whole or not at all, so a page closed during a save
/// keeps the old files or the new ones.
class BrowserStorage {
 public:
  /// From now on every file written is synced.
  static void keepInStep();

 private:
  static void written(const std::filesystem::path& path);
};

}  // namespace platform
