#pragma once

#include <filesystem>
#include <string>

namespace bench {

/// A fresh folder under the system's temp folder for one bench's prefs, saves and stand-in files,
/// removed with everything in it at the end.
class BenchFolder {
 public:
  BenchFolder();
  ~BenchFolder();
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  void write(const std::string& name, const std::string& text) const;

  /// A stand-in level catalogue: a header and 2400 copies of the Practice layout, for as long as
  /// the real one is not there.
  static std::string standInCatalogue();

 private:
  std::filesystem::path path_;
};

}  // namespace bench
