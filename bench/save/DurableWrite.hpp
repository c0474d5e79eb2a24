#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bench {

/// The least a program does to replace a file whole and durably: write a temp file beside it,
/// flush it to the disk, rename it over the old one and flush the folder. The yardstick for the
/// game's own atomic writes.
class DurableWrite {
 public:
  static void replace(const std::filesystem::path& file, std::string_view bytes);
  /// The whole file, to write the game's own bytes again.
  static std::string read(const std::filesystem::path& file);
};

}  // namespace bench
