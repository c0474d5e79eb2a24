#pragma once

#include <filesystem>
#include <initializer_list>

namespace bench {

/// Tells whether any file in the watched folders was written, created or renamed into place
/// since it was last asked (inotify); asking allocates nothing.
class FileWatch {
 public:
  explicit FileWatch(std::initializer_list<std::filesystem::path> folders);
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  bool changed();

 private:
  int fd_ = -1;
};

}  // namespace bench
