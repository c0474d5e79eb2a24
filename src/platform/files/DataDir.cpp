#include "platform/files/DataDir.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/files/AtomicFile.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::optional<std::string> fail(IoError found, IoError* error) {
  if (error) *error = std::move(found);
  return std::nullopt;
}

std::vector<std::string> splitLines(std::string_view text, std::size_t maxLines) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < maxLines) {
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      lines.emplace_back(text);
      break;
    }
    lines.emplace_back(text.substr(0, end));
    bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  return lines;
}

}  // namespace

DataDir::DataDir(fs::path root) : root_(std::move(root)) {}

fs::path DataDir::pathOf(std::string_view fileName) const { return root_ / fs::path(fileName); }

bool DataDir::exists(std::string_view fileName) const {
  std::error_code ec;
  return fs::is_regular_file(pathOf(fileName), ec);
}

std::optional<IoError> DataDir::create() const {
  std::error_code ec;
  fs::create_directories(root_, ec);
  if (ec) return IoError::fromErrorCode(ec);
  if (!fs::is_directory(root_, ec)) return IoError{"IOException", "Not a directory"};
  return std::nullopt;
}

std::optional<std::string> DataDir::readAll(std::string_view fileName, IoError* error) const {
  // O_NONBLOCK keeps a pipe planted under a save name from hanging the game.
  int fd = open(pathOf(fileName).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(IoError::fromErrno(errno), error);
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    int code = errno;
    close(fd);
    return fail(IoError::fromErrno(code), error);
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    return fail(S_ISDIR(info.st_mode) ? IoError::fromErrno(EISDIR) : IoError{"IOException", "Not a regular file"},
                error);
  }
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int code = errno;
      close(fd);
      return fail(IoError::fromErrno(code), error);
    }
    if (n == 0) break;  // the file shrank since we measured it
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  bytes.resize(got);
  return bytes;
}

std::optional<std::vector<std::string>> DataDir::readLines(std::string_view fileName, IoError* error,
                                                           std::size_t maxLines) const {
  auto bytes = readAll(fileName, error);
  if (!bytes) return std::nullopt;
  return splitLines(*bytes, maxLines);
}

std::optional<IoError> DataDir::writeAll(std::string_view fileName, std::string_view bytes) const {
  if (auto error = create()) return error;
  return AtomicFile::write(pathOf(fileName), bytes);
}

std::optional<IoError> DataDir::writeLines(std::string_view fileName, const std::vector<std::string>& lines) const {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += '\n';
  }
  return writeAll(fileName, text);
}

}  // namespace platform
