#include "platform/base/Diagnostics.hpp"

#include <cstdio>
#include <string>

namespace platform {

void warn(std::string_view message) {
  std::string line = "carom: ";
  line.append(message);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  line += '\n';
  // One fwrite per line keeps warnings from two threads from interleaving inside a line.
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
