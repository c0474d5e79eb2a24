// A replay file as the game takes it from --replay: read and checked whole before the game
// starts. A bad file is refused with its name and line; a good one gives commands that all hold
// values the driver can use.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/replay/ReplaySource.hpp"

namespace {

void check(const platform::ReplayCommand& c) {
  using K = platform::ReplayCommand::Kind;
  if (c.line < 2) std::abort();  // the header is line 1 and never a command
  if (!std::isfinite(c.x) || !std::isfinite(c.y)) std::abort();
  if (c.kind == K::Dt && !(c.x > 0 && c.x <= 10)) std::abort();
  if (c.kind == K::Wait && c.x < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    platform::ReplaySource source = platform::ReplaySource::fromText(text, "fuzz.replay");
    while (auto c = source.next()) check(*c);
  } catch (const platform::ReplayError& e) {
    if (std::string(e.what()).rfind("fuzz.replay:", 0) != 0) std::abort();
  }
  return 0;
}
