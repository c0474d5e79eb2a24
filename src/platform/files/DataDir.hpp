#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/IoError.hpp"

namespace platform {

/// The game's own data folder, where the save files live. Reads never throw; writes go through
/// AtomicFile, so a save is replaced whole or not at all. Only regular files are read, and no
/// read is larger than its limit.
class DataDir {
 public:
  /// What a read takes when its caller names no smaller limit.
  static constexpr std::size_t kReadLimit = 1024 * 1024;

  /// An empty path is no folder at all: nothing is found there and every write fails.
  explicit DataDir(std::filesystem::path root, bool saves = true);

  const std::filesystem::path& root() const { return root_; }
  /// False when another game holds the folder: it is read, and every write is refused.
  bool saves() const { return saves_; }
  std::filesystem::path pathOf(std::string_view fileName) const;
  /// A regular file of that name is there (a folder of that name does not count).
  bool exists(std::string_view fileName) const;
  /// The folder and its parents.
  std::optional<IoError> create() const;

  /// The whole file; a file larger than `limit` is refused, unread.
  std::optional<std::string> readAll(std::string_view fileName, IoError* error = nullptr,
                                     std::size_t limit = kReadLimit) const;
  /// Lines ended by "\n", "\r" or "\r\n", a leading UTF-8 byte-order mark skipped; a last piece
  /// without an ending is a line, an empty file has none. Lines past maxLines are not kept, and
  /// nothing past the first `limit` bytes is read: a line cut there is dropped.
  std::optional<std::vector<std::string>> readLines(std::string_view fileName, IoError* error = nullptr,
                                                    std::size_t maxLines = SIZE_MAX,
                                                    std::size_t limit = kReadLimit) const;

  /// All create the folder first if it is missing. writeLines ends every line with "\n".
  std::optional<IoError> writeAll(std::string_view fileName, std::string_view bytes) const;
  std::optional<IoError> writeLines(std::string_view fileName, const std::vector<std::string>& lines) const;
  struct Write {
    std::string_view fileName;
    std::string_view bytes;
  };
  /// Several files replaced together, the folder flushed once for all (AtomicFile::writeTogether).
  std::optional<IoError> writeTogether(const std::vector<Write>& files) const;

  /// The file holds, byte for byte, what this folder's last write of it put there: a file the
  /// game wrote itself and nothing has touched since, so it needs no reading to be judged whole.
  bool holdsLastWrite(std::string_view fileName) const;

 private:
  void remember(std::string_view fileName, std::string_view bytes) const;

  std::filesystem::path root_;
  bool saves_ = true;
  // What each file was last written with, to tell it from one changed behind the game's back.
  mutable std::vector<std::pair<std::string, std::string>> written_;
};

}  // namespace platform
