#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// A fresh folder of its own for a test's, a tool's or a bench's preferences, saves and stand-in
/// files, so that nothing a player keeps is touched; removed with everything in it at the end.
/// Made under the system's temp folder unless another base is given.
class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix,
                      const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("carom: cannot make a temp folder " + pattern);
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  /// Writes a file below the folder whole, making the folders on its way; false when it could not.
  bool write(const std::string& name, const std::string& text) const {
    auto file = path_ / name;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
  }

 private:
  std::filesystem::path path_;
};

}  // namespace platform
