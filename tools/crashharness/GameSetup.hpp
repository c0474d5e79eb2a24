#pragma once

#include <cstdint>
#include <filesystem>

#include "GameProcess.hpp"
#include "SaveFiles.hpp"

namespace crashharness {

/// Where one game keeps its files and how it is started: headless, on the table in Campaign,
/// taking its commands from stdin.
struct GameSetup {
  std::filesystem::path binary;
  std::filesystem::path levels;
  std::filesystem::path folder;  // holds prefs.json and data/

  std::filesystem::path prefsFile() const { return folder / "prefs.json"; }
  std::filesystem::path dataDir() const { return folder / "data"; }
  /// Beside the folder, so a full or read-only folder still takes the game's warnings.
  std::filesystem::path stderrFile() const {
    return folder.parent_path() / (folder.filename().string() + "-stderr.txt");
  }
  SaveFiles files() const { return SaveFiles(dataDir(), prefsFile()); }

  /// The first run's preferences: Campaign, sound on (its cues mark the rating), level 1.
  void writeFirstPrefs() const;
  GameProcess::Launch launch(std::uint64_t seed) const;
};

}  // namespace crashharness
