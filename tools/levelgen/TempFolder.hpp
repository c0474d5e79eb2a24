#pragma once

#include <filesystem>

namespace levelgen {

/// A private folder under the system's temp folder for one table's preferences and data, so a
/// run of the tool never touches a player's files; removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace levelgen
