/*
 * Sink and capture work independently, so one line can reach both.
 */
#include "platform/base/Log.hpp"

namespace platform {

void Log::line(std::string_view text) {
  if (sink_) sink_(text);
  if (capture_) captured_.emplace_back(text);
}

}  // namespace platform
