/*
 * Sorts a path by its kind of file into a finished reading, or nothing when it is worth opening.
 */
#include "campaign/StarReading.hpp"

#include "platform/files/RegularFile.hpp"

namespace campaign {

std::optional<StarReading> StarReading::unreadable(const std::filesystem::path& path) {
  StarReading reading;
  switch (platform::RegularFile::kindOf(path)) {
    case platform::RegularFile::Kind::Missing:
      // The state needs no setting here, because a new reading starts as Missing.
      reading.problem = "is missing";
      return reading;
    case platform::RegularFile::Kind::Other:
      reading.state = State::NotAFile;
      reading.problem = "is not a regular file";
      return reading;
    case platform::RegularFile::Kind::Regular:
      break;
  }
  return std::nullopt;
}

}  // namespace campaign
