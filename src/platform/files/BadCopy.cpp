/*
 * Moves a file out of the way by trying numbered names in turn, with a rename that refuses to
 * overwrite, or a check and a plain rename where that is not supported.
 */
#include "platform/files/BadCopy.hpp"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/base/Numbers.hpp"
#include "platform/files/RegularFile.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {
constexpr int kMaxCopies = 100;
}  // namespace

std::optional<IoError> BadCopy::keep(const fs::path& file, fs::path& movedTo) {
  if (RegularFile::kindOf(file) != RegularFile::Kind::Regular) return IoError{"IOException", "Not a regular file"};
  for (int n = 0; n < kMaxCopies; ++n) {
    // Set before the rename, so after a failed rename it holds a name that was tried, not a copy
    // that exists.
    movedTo = file;
    movedTo += n == 0 ? std::string(".bad") : ".bad." + Numbers::formatInt(n);
#ifdef RENAME_NOREPLACE  // Linux's own; a browser's file system has none
    if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, movedTo.c_str(), RENAME_NOREPLACE) == 0) return std::nullopt;
    if (errno == EEXIST) continue;
    // These two codes mean the flag or the call is unsupported, so the same name goes on to the
    // fallback below.
    if (errno != EINVAL && errno != ENOSYS) return IoError::fromErrno(errno);
#endif
    // A file system without no-replace renames: check first, accepting the small race.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(movedTo, ec))) continue;
    if (std::rename(file.c_str(), movedTo.c_str()) == 0) return std::nullopt;
    return IoError::fromErrno(errno);
  }
  return IoError{"IOException", "Too many damaged copies are kept already."};
}

}  // namespace platform
