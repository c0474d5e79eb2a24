// "lines.dat" as the stage select screen reads it: through a real file in a data folder, of
// any shape or size. A regular file fills all 2401 counts and logs each one, whatever it holds;
// anything else is never read. Then the Campaign's save: a file that did not read whole is kept
// aside first, byte for byte, what is not a regular file is left as it is, and what the save
// wrote reads back whole.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "FuzzDir.hpp"
#include "campaign/LinesFile.hpp"
#include "campaign/StarFiles.hpp"
#include "platform/base/Log.hpp"
#include "platform/files/DataDir.hpp"

namespace {

namespace fs = std::filesystem;
using campaign::LinesFile;
using State = campaign::StarReading::State;

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The stage select's read: every count set whatever it held before, and logged.
campaign::StarReading checkRead(platform::DataDir& dataDir, FuzzDir::Shape shape) {
  platform::Log log;
  std::size_t logged = 0;
  log.setSink([&](std::string_view) { ++logged; });
  std::array<std::int32_t, LinesFile::kLines> stars{}, again{};
  stars.fill(-7);
  again.fill(11);
  campaign::StarReading reading = LinesFile::read(stars, dataDir, log);
  if (!FuzzDir::regular(shape)) {
    if (logged != 0 || reading.whole() || reading.gaveStars) std::abort();
    return reading;
  }
  if (logged != LinesFile::kLines) std::abort();
  LinesFile::read(again, dataDir, log);
  if (again != stars) std::abort();
  if (!std::equal(stars.begin(), stars.end(), reading.stars.begin())) std::abort();
  campaign::StarReading quiet = LinesFile::readStars(dataDir);
  if (quiet.state != reading.state || quiet.stars != reading.stars) std::abort();
  return reading;
}

void checkSave(const FuzzDir& dir, platform::DataDir& dataDir, FuzzDir::Shape shape,
               const campaign::StarReading& before) {
  bool small = shape == FuzzDir::Shape::File || shape == FuzzDir::Shape::Link;
  std::string old = small ? fileBytes(dir / LinesFile::kFileName) : "";
  platform::Log quiet;
  std::vector<std::int32_t> record(LinesFile::kLines, 3);
  campaign::StarFiles::Save(record, dataDir, quiet);
  bool keptAside = fs::exists(fs::symlink_status(dir / "lines.dat.bad"));
  if (keptAside != (before.state == State::Damaged)) std::abort();
  if (keptAside && small && fileBytes(dir / "lines.dat.bad") != old) std::abort();
  campaign::StarReading after = LinesFile::readStars(dataDir);
  if (before.state == State::NotAFile) {
    if (after.state != State::NotAFile) std::abort();  // left as it was
  } else if (!after.whole() || after.stars != record) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzDir dir;
  dir.clear();
  FuzzDir::Planted planted = FuzzDir::shapeOf(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzDir::Shape shape = dir.plant(LinesFile::kFileName, planted);
  platform::DataDir dataDir(dir / "");
  campaign::StarReading before = checkRead(dataDir, shape);
  checkSave(dir, dataDir, shape, before);
  return 0;
}
