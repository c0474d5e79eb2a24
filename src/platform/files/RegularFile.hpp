#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/IoError.hpp"

namespace platform {

/// Reading a file that anyone may have put where the game looks. Only a regular file is read:
/// a pipe, a device or a folder under the name is refused without waiting on it, and no read
/// ever takes more memory than the bytes it really got, whatever size the file claims.
class RegularFile {
 public:
  enum class Kind { Missing, Regular, Other };

  /// What is under the name, links followed: a regular file, anything else, or nothing that can
  /// be looked at (a dangling link, a folder on the way that may not be searched).
  static Kind kindOf(const std::filesystem::path& path);

  /// Opens for reading without blocking on a pipe, then refuses anything but a regular file.
  /// -1 on failure, with the reason in `error` when given.
  static int open(const std::filesystem::path& path, IoError* error = nullptr);

  /// The whole file, or nothing when it cannot be read or is larger than `limit` bytes, which
  /// `error` then says. A file that claims to be larger is refused before a byte is read.
  static std::optional<std::string> read(const std::filesystem::path& path, std::size_t limit,
                                         IoError* error = nullptr);

  struct Start {
    std::string bytes;
    /// False when the file goes on past what was read: past the limit, or past the last line.
    bool whole = true;
  };

  /// At most `limit` bytes from the start of the file, and with `lineFeeds` no further than just
  /// after that many "\n": a file of endless lines costs no more than the lines wanted.
  static std::optional<Start> readStart(const std::filesystem::path& path, std::size_t limit, std::size_t lineFeeds,
                                        IoError* error = nullptr);

  /// "is larger than 64 KiB": a limit said the way a warning or a log line says it.
  static std::string tooLarge(std::size_t limit);
};

}  // namespace platform
