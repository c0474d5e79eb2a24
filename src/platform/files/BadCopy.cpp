#include "platform/files/BadCopy.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/Numbers.hpp"
#include "platform/files/RegularFile.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Besides the first copy, the latest few: a file damaged again and again (a failing disk, a tool
// writing junk over it) must neither fill the folder nor stop the game from saving.
constexpr long long kLatest = 5;

/// The numbers n of the "<file>.bad.<n>" beside the file, the highest first.
std::vector<long long> numberedCopies(const fs::path& file) {
  std::vector<long long> found;
  std::string prefix = file.filename().string() + ".bad.";
  std::error_code ec;
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    auto n = Numbers::parseInt(name.substr(prefix.size()));
    if (n && *n > 0 && name.find_first_not_of("0123456789", prefix.size()) == std::string::npos) found.push_back(*n);
  }
  std::sort(found.rbegin(), found.rend());
  return found;
}

/// Renames without replacing anything: EEXIST when the name is taken.
bool renameNew(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE  // Linux's own; a browser's file system has none
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A file system without no-replace renames: check first, accepting the small race.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

fs::path named(const fs::path& file, long long n) {
  fs::path path = file;
  path += n == 0 ? std::string(".bad") : ".bad." + Numbers::formatInt(n);
  return path;
}

}  // namespace

std::optional<IoError> BadCopy::keep(const fs::path& file, fs::path& movedTo) {
  if (RegularFile::kindOf(file) != RegularFile::Kind::Regular) return IoError{"IOException", "Not a regular file"};
  std::vector<long long> numbers = numberedCopies(file);
  long long n = numbers.empty() ? 0 : numbers.front() + 1;
  for (int attempt = 0; attempt < 100; ++attempt, ++n) {
    movedTo = named(file, n);
    if (renameNew(file, movedTo)) break;
    if (errno != EEXIST) return IoError::fromErrno(errno);
    if (attempt == 99) return IoError{"IOException", "No free name to keep the damaged copy under."};
  }
  // The first copy stays, and the latest few; older ones between them go.
  for (long long old : numberedCopies(file))
    if (old <= n - kLatest) unlink(named(file, old).c_str());
  return std::nullopt;
}

}  // namespace platform
