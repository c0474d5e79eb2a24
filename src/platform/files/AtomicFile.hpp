#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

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
};

}  // namespace platform
