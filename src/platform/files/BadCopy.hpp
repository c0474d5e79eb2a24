#pragma once

#include <filesystem>
#include <optional>

#include "platform/files/IoError.hpp"

namespace platform {

/// A damaged file that the game could not use is never written over: it is moved aside first,
/// so what it held can still be looked at or mended by hand.
class BadCopy {
 public:
  /// Renames the regular file to the first free name of "<file>.bad", "<file>.bad.1", ...; an
  /// earlier copy is never replaced. Anything but a regular file is refused and left in place.
  /// `movedTo` gets the new name.
  static std::optional<IoError> keep(const std::filesystem::path& file, std::filesystem::path& movedTo);
};

}  // namespace platform
