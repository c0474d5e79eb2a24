#pragma once

#include <filesystem>

namespace platform {

class SaveHealth;

/// The player's files in the browser: the page keeps the folder they live in in IndexedDB, loaded
/// before the game starts (web/storage.js). Files are still written whole through AtomicFile into
/// memory; after a frame that wrote any, the page writes the whole folder back in one
/// transaction, which the browser commits whole or not at all, so the preferences and both star
/// files of a save land together, as of one moment, or not at all.
class BrowserStorage {
 public:
  /// From now on every file written is noted, for the end of the frame.
  static void keepInStep();

  /// Runs after every pass of the loop: a frame that wrote files has the folder written back,
  /// and what the page's storage has to say (storage full, saves taken by another tab) becomes
  /// the game's notice. May not run inside a frame.
  static void afterFrame(SaveHealth& health);

 private:
  static void written(const std::filesystem::path& path);
};

}  // namespace platform
