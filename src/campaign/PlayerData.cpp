/*
 * Turns a star list of whatever length, or none, into a record of fixed length.
 */
#include "campaign/PlayerData.hpp"

#include "platform/base/Log.hpp"
#include "platform/files/IoError.hpp"

namespace campaign {

namespace {
const platform::IoError kNoRecord{"NullReferenceException", "Object reference not set to an instance of an object."};
const platform::IoError kPastTheEnd{"IndexOutOfRangeException", "Index was outside the bounds of the array."};
}  // namespace

PlayerData::PlayerData(const std::vector<std::int32_t>* levelStars, platform::Log& log) : stars(kEntries, 0) {
  // A null list logs kEntries lines; a list of 3 counts fills entries 0 to 2 and logs one line for
  // each later entry.
  for (std::size_t i = 0; i < kEntries; ++i) {
    if (!levelStars) {
      log.line(kNoRecord.text());
    } else if (i >= levelStars->size()) {
      log.line(kPastTheEnd.text());
    } else {
      stars[i] = (*levelStars)[i];
    }
  }
}

}  // namespace campaign
