// "lines.dat" as the stage select screen reads it: through a real file in a data folder. Every
// read fills all 2401 counts and logs each one, whatever the file holds.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzDir.hpp"
#include "campaign/LinesFile.hpp"
#include "platform/base/Log.hpp"
#include "platform/files/DataDir.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzDir dir;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  dir.write(campaign::LinesFile::kFileName, bytes);
  platform::DataDir dataDir(dir / "");
  platform::Log log;
  std::size_t logged = 0;
  log.setSink([&](std::string_view) { ++logged; });
  // Whatever the counts held before, the read sets every one of them.
  std::array<std::int32_t, campaign::LinesFile::kLines> stars{}, again{};
  stars.fill(-7);
  again.fill(11);
  campaign::LinesFile::read(stars, dataDir, log);
  if (logged != campaign::LinesFile::kLines) std::abort();
  campaign::LinesFile::read(again, dataDir, log);
  if (again != stars) std::abort();
  return 0;
}
