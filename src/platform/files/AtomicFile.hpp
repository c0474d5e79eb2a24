#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files/IoError.hpp"

namespace platform {

/// Every file the game writes goes through here, so a crash, a kill or a full disk leaves the
/// old file or the new one whole, never a torn mix. The bytes go to a fresh temp file next to
/// the target, which is synced and then renamed over it; the folder is synced last so the rename
/// itself survives a power cut.
class AtomicFile {
 public:
  /// On failure the temp file is gone, the old file is untouched and the error comes back;
  /// nothing is thrown. The folder must exist. Only a regular file is replaced: a folder, pipe or
  /// device under the name is refused and left as it is. Temp files left by a writer that was killed are
  /// cleared on the next write of the same file.
  static std::optional<IoError> write(const std::filesystem::path& path, std::string_view bytes);

  struct Replacement {
    std::filesystem::path path;
    std::string_view bytes;
  };
  /// Several files replaced as `write` replaces one, with one flush of each folder for all of them
  /// rather than one a file: every temp file is written and synced, then each is renamed over its
  /// target in the order given, then each folder is synced once. Each file is still old or new
  /// and whole after a crash at any point. When a temp file cannot be written none is renamed and
  /// every old file stays; a rename that fails leaves the files before it new, the rest old.
  static std::optional<IoError> writeTogether(const std::vector<Replacement>& files);

  /// Runs after every file written whole, with the path as given to `write`, on the writer's
  /// thread. The browser build keeps its persistent storage in step from here. May not write
  /// files.
  using WrittenHook = void (*)(const std::filesystem::path& path);
  static void setWrittenHook(WrittenHook hook);
};

}  // namespace platform
