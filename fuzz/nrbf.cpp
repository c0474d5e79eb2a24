// "gamedata.bin" as the table reads it at start-up. Whatever the bytes, the reader either
// refuses them with a message or gives a record that saves and reads back to itself. Read from
// a real file of any shape or size, the save is judged whole only when its bytes are, and
// nothing but a regular file is ever read.

#include "campaign/Nrbf.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzDir.hpp"
#include "campaign/SaveSystem.hpp"
#include "campaign/Stars.hpp"
#include "platform/files/DataDir.hpp"

namespace {

void checkBytes(std::string_view bytes) {
  campaign::Nrbf::Decoded decoded = campaign::Nrbf::read(bytes);
  if (decoded.failure) {
    if (decoded.record || decoded.failure->message.empty()) std::abort();
    return;
  }
  if (!decoded.record) return;  // a well-formed stream of another class
  // The values come from the stream itself, four bytes each.
  if (decoded.record->stars.size() > bytes.size() / 4) std::abort();
  campaign::Nrbf::Decoded again = campaign::Nrbf::read(campaign::Nrbf::write(*decoded.record));
  if (again.failure || !again.record || again.record->stars != decoded.record->stars) std::abort();
}

void checkFile(const FuzzDir& dir, const FuzzDir::Planted& planted) {
  using State = campaign::StarReading::State;
  using Shape = FuzzDir::Shape;
  Shape shape = dir.plant(campaign::SaveSystem::kFileName, planted);
  platform::DataDir dataDir(dir / "");
  campaign::StarReading reading = campaign::SaveSystem::ReadStars(dataDir);
  if (reading.stars.size() != campaign::StarReading::kEntries) std::abort();
  if (!FuzzDir::regular(shape)) {
    State expected = shape == Shape::Dangling ? State::Missing : State::NotAFile;
    if (reading.state != expected || reading.gaveStars) std::abort();
    return;
  }
  bool asWritten = shape == Shape::File || shape == Shape::Link;
  if (!asWritten) {  // past the limit: refused unread
    if (reading.state != State::Damaged || reading.gaveStars) std::abort();
    return;
  }
  auto decoded = campaign::Nrbf::read(planted.bytes);
  // Whole: every count of every level, each one the game can have written.
  bool whole = planted.bytes.size() <= campaign::SaveSystem::kMaxFileSize && decoded.record &&
               decoded.record->stars.size() == campaign::StarReading::kEntries &&
               std::all_of(decoded.record->stars.begin(), decoded.record->stars.end(),
                           [](std::int32_t n) { return campaign::Stars::written(n); });
  if (reading.whole() != whole || (whole && reading.stars != decoded.record->stars)) std::abort();
  if (!whole && (reading.state != State::Damaged || reading.problem.empty())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzDir dir;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  FuzzDir::Planted planted = FuzzDir::shapeOf(input);
  checkBytes(planted.bytes);
  checkFile(dir, planted);
  return 0;
}
