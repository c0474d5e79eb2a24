#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// One game at a time on a folder of saves: two games on the same files would each write their
/// whole record from memory, and the last to save would undo the other's progress. The lock is
/// an advisory lock (flock) on a small file in the folder, held until the process ends; the
/// system drops it when a game is killed, so it never goes stale.
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  enum class Outcome {
    Taken,          // this game holds the folder
    HeldElsewhere,  // another game holds it: this one must not write there
    Unlockable,     // no lock could be made (a read-only folder): saves will fail and say so
  };

  /// Locks `fileName` in `folder`, creating both when missing.
  static FolderLock take(const std::filesystem::path& folder, const std::string& fileName);

  Outcome outcome() const { return outcome_; }

  static constexpr const char* kFileName = "carom.lock";

 private:
  int fd_ = -1;
  Outcome outcome_ = Outcome::Unlockable;
};

}  // namespace platform
