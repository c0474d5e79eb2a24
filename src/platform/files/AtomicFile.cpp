#include "platform/files/AtomicFile.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

#include "platform/files/RegularFile.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRandomLength = 6;
constexpr int kNameAttempts = 100;

AtomicFile::WrittenHook writtenHook = nullptr;

/// Temp files are hidden and named after their target, so a stale one is easy to tell apart
/// from the player's files and from the temp files of other targets in the same folder.
std::string tempPrefix(const fs::path& target) { return "." + target.filename().string() + ".tmp-"; }

bool randomBytes(unsigned char* bytes, std::size_t count) {
#ifdef __EMSCRIPTEN__
  return getentropy(bytes, count) == 0;  // the browser's crypto.getRandomValues; it has no getrandom
#else
  return getrandom(bytes, count, GRND_NONBLOCK) == static_cast<ssize_t>(count);
#endif
}

std::string randomName(const std::string& prefix) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[kRandomLength];
  if (!randomBytes(bytes, sizeof bytes)) {
    auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= static_cast<unsigned long long>(getpid()) << 32;
    for (auto& b : bytes) b = static_cast<unsigned char>(seed >>= 5);
  }
  std::string name = prefix;
  for (unsigned char b : bytes) name += kAlphabet[b % (sizeof kAlphabet - 1)];
  return name;
}

bool sameFile(int fd, const fs::path& path) {
  struct stat opened {
  }, named{};
  return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

/// A temp file is stale when no writer holds its lock: its writer finished or was killed.
void clearStaleTemps(const fs::path& dir, const std::string& prefix) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + kRandomLength || name.compare(0, prefix.size(), prefix) != 0) continue;
    int fd = open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, it->path())) unlink(it->path().c_str());
    close(fd);
  }
}

/// Creates and locks a fresh temp file; the lock tells other writers it is still in use.
int openTemp(const fs::path& dir, const std::string& prefix, fs::path& tempPath) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    tempPath = dir / randomName(prefix);
    int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // Another writer may have taken it for stale between our open and our lock.
    if (flock(fd, LOCK_EX) == 0 && sameFile(fd, tempPath)) return fd;
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

bool writeFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

/// A symlinked save file keeps its link: the file it points to is the one replaced.
fs::path resolveTarget(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(path, ec)) return path;
  fs::path real = fs::canonical(path, ec);
  return ec ? path : real;
}

std::optional<IoError> syncFolder(const fs::path& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder we may write but not read cannot be opened to sync; the new file is in place anyway.
  if (fd < 0) return std::nullopt;
  int result = fsync(fd);
  int code = errno;
  close(fd);
  if (result != 0 && code != EINVAL) return IoError::fromErrno(code);
  return std::nullopt;
}

fs::path folderOf(const fs::path& target) {
  return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

/// One file on its way: its temp file written, synced and still open (so still locked).
struct Staged {
  fs::path target;
  fs::path temp;
  int fd = -1;
};

void drop(Staged& staged) {
  unlink(staged.temp.c_str());
  close(staged.fd);
  staged.fd = -1;
}

/// Writes and syncs the temp file for one target; on failure nothing of it is left.
std::optional<IoError> stage(const fs::path& path, std::string_view bytes, Staged& staged) {
  staged.target = resolveTarget(path);
  // A rename would put a file in place of a pipe or a device node (as root, even /dev/null).
  if (RegularFile::kindOf(staged.target) == RegularFile::Kind::Other)
    return IoError{"IOException", "Not a regular file, so it is not replaced"};
  fs::path dir = folderOf(staged.target);
  std::string prefix = tempPrefix(staged.target);
  clearStaleTemps(dir, prefix);
  staged.fd = openTemp(dir, prefix, staged.temp);
  if (staged.fd < 0) return IoError::fromErrno(errno);
  struct stat old {};
  if (stat(staged.target.c_str(), &old) == 0) fchmod(staged.fd, old.st_mode & 07777);
  if (!writeFully(staged.fd, bytes) || fsync(staged.fd) != 0) {
    int code = errno;
    drop(staged);
    return IoError::fromErrno(code);
  }
  return std::nullopt;
}

}  // namespace

std::optional<IoError> AtomicFile::write(const fs::path& path, std::string_view bytes) {
  return writeTogether({{path, bytes}});
}

std::optional<IoError> AtomicFile::writeTogether(const std::vector<Replacement>& files) {
  std::vector<Staged> staged(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (auto error = stage(files[i].path, files[i].bytes, staged[i])) {
      for (std::size_t j = 0; j < i; ++j) drop(staged[j]);
      return error;
    }
  }
  // Each temp file stays open, and so locked, until it has been renamed, so no other writer can
  // take it for stale in between.
  std::optional<IoError> failure;
  std::size_t renamed = 0;
  std::vector<fs::path> folders;
  for (Staged& s : staged) {
    // After a failed rename the rest stay old: none is renamed past a file that was not.
    bool stopped = renamed < static_cast<std::size_t>(&s - staged.data());
    if (stopped || rename(s.temp.c_str(), s.target.c_str()) != 0) {
      if (!stopped) failure = IoError::fromErrno(errno);
      drop(s);
      continue;
    }
    ++renamed;
    if (close(s.fd) != 0 && !failure) failure = IoError::fromErrno(errno);
    fs::path dir = folderOf(s.target);
    if (std::find(folders.begin(), folders.end(), dir) == folders.end()) folders.push_back(dir);
  }
  bool synced = true;
  for (const fs::path& dir : folders)
    if (auto error = syncFolder(dir)) {
      synced = false;
      if (!failure) failure = error;
    }
  if (synced && writtenHook)
    for (std::size_t i = 0; i < renamed; ++i) writtenHook(files[i].path);
  return failure;
}

void AtomicFile::setWrittenHook(WrittenHook hook) { writtenHook = hook; }

}  // namespace platform
