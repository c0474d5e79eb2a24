#pragma once

#include <filesystem>

#include "HarnessFailure.hpp"
#include "Progress.hpp"

namespace crashharness {

/// The save files of one game: "gamedata.bin" and "lines.dat" in its data folder, and its
/// preferences file.
class SaveFiles {
 public:
  SaveFiles(std::filesystem::path dataDir, std::filesystem::path prefsFile);

  /// Reads and parses all three; throws HarnessFailure for a file that is not whole: a
  /// "gamedata.bin" that does not read back to 2401 counts, a "lines.dat" that is not 2401
  /// lines of numbers, a preferences file that is not a JSON object.
  Progress read() const;
  /// Temp files that a writer killed mid-write left next to the save files.
  int strayTempFiles() const;
  /// Stores "PlayLevel", as the menu's Campaign button does before it opens the table.
  void setPlayLevel(int level) const;

  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& prefsFile() const { return prefsFile_; }

 private:
  std::filesystem::path dataDir_;
  std::filesystem::path prefsFile_;
};

}  // namespace crashharness
