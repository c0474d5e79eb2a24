// "gamedata.bin" as the table reads it at start-up. Whatever the bytes, the reader either
// refuses them with a message or gives a record that saves and reads back to itself.

#include "campaign/Nrbf.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  campaign::Nrbf::Decoded decoded = campaign::Nrbf::read(bytes);
  if (decoded.failure) {
    if (decoded.record || decoded.failure->message.empty()) std::abort();
    return 0;
  }
  if (!decoded.record) return 0;  // a well-formed stream of another class
  // The values come from the stream itself, four bytes each.
  if (decoded.record->stars.size() > size / 4) std::abort();
  campaign::Nrbf::Decoded again = campaign::Nrbf::read(campaign::Nrbf::write(*decoded.record));
  if (again.failure || !again.record || again.record->stars != decoded.record->stars) std::abort();
  return 0;
}
