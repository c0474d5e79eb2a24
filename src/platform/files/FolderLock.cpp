/*
 * Holds an exclusive flock through an open descriptor that the object owns. take opens and locks
 * without waiting; closing the descriptor, on destruction or move assignment, gives the lock up,
 * so the object must live as long as the lock is needed.
 */
#include "platform/files/FolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace platform {

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)), outcome_(other.outcome_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    outcome_ = other.outcome_;
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}

FolderLock FolderLock::take(const std::filesystem::path& folder, const std::string& fileName) {
  FolderLock lock;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::path path = folder / fileName;
  // Never follows a link planted under the name, never waits on a pipe.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  // flock does not need write access, so a lock file that can only be read still serves.
  if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return lock;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    lock.fd_ = fd;
    lock.outcome_ = Outcome::Taken;
    return lock;
  }
  // Saved first, because close may change errno.
  int code = errno;
  close(fd);
  if (code == EWOULDBLOCK) lock.outcome_ = Outcome::HeldElsewhere;
  return lock;
}

}  // namespace platform
