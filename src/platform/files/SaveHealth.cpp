/*
 * Holds one notice per part, empty while that part has no failure, so a success is stored as a
 * failure without text.
 */
#include "platform/files/SaveHealth.hpp"

namespace platform {

void SaveHealth::fail(Part part, std::string notice) {
  std::string& slot = notices_[static_cast<std::size_t>(part)];
  // The same notice again, or a repeated success, leaves the count alone.
  if (slot == notice) return;
  slot = std::move(notice);
  ++changes_;
}

void SaveHealth::succeed(Part part) { fail(part, {}); }

bool SaveHealth::fine() const { return notice().empty(); }

std::string SaveHealth::notice() const {
  for (const std::string& n : notices_)
    if (!n.empty()) return n;
  return {};
}

std::string SaveHealth::writeFailed(std::string_view why) { return "Progress not saved: " + std::string(why); }

}  // namespace platform
