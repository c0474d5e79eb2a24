#include "campaign/StarReading.hpp"

#include <unistd.h>

#include "platform/files/RegularFile.hpp"

namespace campaign {

std::optional<StarReading> StarReading::unreadable(const std::filesystem::path& path) {
  StarReading reading;
  switch (platform::RegularFile::kindOf(path)) {
    case platform::RegularFile::Kind::Missing:
      reading.problem = "is missing";
      return reading;
    case platform::RegularFile::Kind::Other:
      reading.state = State::NotAFile;
      reading.problem = "is not a regular file";
      return reading;
    case platform::RegularFile::Kind::Regular:
      break;
  }
  // Owned by another user after a run as root, or a restore: intact for all we know.
  platform::IoError error;
  int fd = platform::RegularFile::open(path, &error);
  if (fd < 0) {
    reading.state = State::Unreadable;
    reading.problem = "cannot be read (" + error.text() + ")";
    return reading;
  }
  close(fd);
  return std::nullopt;
}

}  // namespace campaign
