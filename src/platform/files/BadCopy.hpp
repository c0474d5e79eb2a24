#pragma once

#include <filesystem>
#include <optional>

#include "platform/files/IoError.hpp"

namespace platform {

/// A damaged file that the game could not use is never written over: it is moved aside first,
/// so what it held can still be looked at or mended by hand.
class BadCopy {
 public:
  /// Renames the regular file to "<file>.bad" when that is free, else to "<file>.bad.<n>" one
  /// past the highest n there; no copy is ever replaced. The first copy and the latest five are
  /// kept, and older numbered ones removed, so a file damaged over and over never stops a save.
  /// Anything but a regular file is refused and left in place. `movedTo` gets the new name.
  static std::optional<IoError> keep(const std::filesystem::path& file, std::filesystem::path& movedTo);
};

}  // namespace platform
