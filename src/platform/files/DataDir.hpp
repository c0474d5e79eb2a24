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
/// AtomicFile, so a save is replaced whole or not at all.
class DataDir {
 public:
  explicit DataDir(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path pathOf(std::string_view fileName) const;
  /// A regular file of that name is there (a folder of that name does not count).
  bool exists(std::string_view fileName) const;
  /// The folder and its parents.
  std::optional<IoError> create() const;

  /// The whole file, reading no more than its size at open (a file growing meanwhile is cut).
  std::optional<std::string> readAll(std::string_view fileName, IoError* error = nullptr) const;
  /// Lines ended by "\n", "\r" or "\r\n", a leading UTF-8 byte-order mark skipped; a last piece
  /// without an ending is a line, an empty file has none. Lines past maxLines are not kept, so a
  /// file of a million short lines costs no more than its own size.
  std::optional<std::vector<std::string>> readLines(std::string_view fileName, IoError* error = nullptr,
                                                    std::size_t maxLines = SIZE_MAX) const;

  /// Both create the folder first if it is missing. writeLines ends every line with "\n".
  std::optional<IoError> writeAll(std::string_view fileName, std::string_view bytes) const;
  std::optional<IoError> writeLines(std::string_view fileName, const std::vector<std::string>& lines) const;

 private:
  std::filesystem::path root_;
};

}  // namespace platform
