#include "platform/files/RegularFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/Numbers.hpp"

namespace platform {

namespace {

constexpr std::size_t kChunk = 16 * 1024;

int fail(IoError found, IoError* error) {
  if (error) *error = std::move(found);
  return -1;
}

/// One read, retried when a signal cuts it short; -1 with errno set on failure.
ssize_t readSome(int fd, char* into, std::size_t size) {
  while (true) {
    ssize_t n = ::read(fd, into, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

/// Where reading stops in `chunk` once the `wanted`-th line feed is in: just after it.
std::optional<std::size_t> stopAfterLineFeeds(std::string_view chunk, std::size_t& seen, std::size_t wanted) {
  for (std::size_t at = chunk.find('\n'); at != std::string_view::npos; at = chunk.find('\n', at + 1))
    if (++seen == wanted) return at + 1;
  return std::nullopt;
}

}  // namespace

RegularFile::Kind RegularFile::kindOf(const std::filesystem::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return Kind::Missing;
  return S_ISREG(info.st_mode) ? Kind::Regular : Kind::Other;
}

namespace {

int notRegular(const struct stat& info, IoError* error) {
  return fail(S_ISDIR(info.st_mode) ? IoError::fromErrno(EISDIR) : IoError{"IOException", "Not a regular file"}, error);
}

}  // namespace

int RegularFile::open(const std::filesystem::path& path, IoError* error) {
  // A device is not even opened: for some, opening alone does something.
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return notRegular(info, error);
  // What is there may have changed since. A pipe opened for reading waits for a writer unless
  // asked not to; a regular file does not care, and the flag is taken off again once the file is
  // known to be one.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(IoError::fromErrno(errno), error);
  if (fstat(fd, &info) != 0) {
    int code = errno;
    close(fd);
    return fail(IoError::fromErrno(code), error);
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    return notRegular(info, error);
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

namespace {

/// Reads from an open regular file, closing it; see readStart.
std::optional<RegularFile::Start> readOpen(int fd, std::size_t limit, std::size_t lineFeeds, IoError* error) {
  RegularFile::Start out;
  struct stat info {};
  // For a whole file the size only saves growing the buffer, and the limit bounds it whatever
  // the file claims; the start of a long file may need far less.
  if (lineFeeds == SIZE_MAX && fstat(fd, &info) == 0 && info.st_size > 0)
    out.bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), limit));
  std::size_t seen = 0;
  char chunk[kChunk];
  while (true) {
    // One byte past the limit tells a file of exactly the limit from a longer one.
    std::size_t room = std::min(kChunk, limit + 1 - out.bytes.size());
    ssize_t n = readSome(fd, chunk, room);
    if (n < 0) {
      int code = errno;
      close(fd);
      fail(IoError::fromErrno(code), error);
      return std::nullopt;
    }
    if (n == 0) break;
    std::string_view got(chunk, static_cast<std::size_t>(n));
    if (auto stop = lineFeeds == SIZE_MAX ? std::nullopt : stopAfterLineFeeds(got, seen, lineFeeds)) {
      out.bytes.append(got.substr(0, *stop));
      out.whole = *stop == got.size() && readSome(fd, chunk, 1) == 0;
      break;
    }
    out.bytes.append(got);
    if (out.bytes.size() > limit) {
      out.bytes.resize(limit);
      out.whole = false;
      break;
    }
  }
  close(fd);
  return out;
}

}  // namespace

std::optional<std::string> RegularFile::read(const std::filesystem::path& path, std::size_t limit, IoError* error) {
  int fd = open(path, error);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (fstat(fd, &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > limit) {
    close(fd);
    fail(IoError{"IOException", "The file " + tooLarge(limit) + "."}, error);
    return std::nullopt;
  }
  auto start = readOpen(fd, limit, SIZE_MAX, error);
  if (!start) return std::nullopt;
  if (!start->whole) {
    fail(IoError{"IOException", "The file " + tooLarge(limit) + "."}, error);
    return std::nullopt;
  }
  return std::move(start->bytes);
}

std::optional<RegularFile::Start> RegularFile::readStart(const std::filesystem::path& path, std::size_t limit,
                                                         std::size_t lineFeeds, IoError* error) {
  int fd = open(path, error);
  if (fd < 0) return std::nullopt;
  return readOpen(fd, limit, lineFeeds, error);
}

std::string RegularFile::tooLarge(std::size_t limit) {
  auto n = [](std::size_t v) { return Numbers::formatInt(static_cast<long long>(v)); };
  if (limit >= (std::size_t{16} << 20) && limit % (1 << 20) == 0) return "is larger than " + n(limit >> 20) + " MiB";
  if (limit >= 1024 && limit % 1024 == 0) return "is larger than " + n(limit >> 10) + " KiB";
  return "is larger than " + n(limit) + " bytes";
}

}  // namespace platform
