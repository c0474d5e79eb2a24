// A kept raster in the sprite cache, as a start reads it back instead of drawing its sprite: a
// file of any shape or size, asked for at a size the input gives. What comes back is a picture
// no larger than asked whose pixels pass the checksum and read back the same once kept again;
// anything else is passed over (a pipe is never waited on) and the sprite is drawn instead.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "FuzzDir.hpp"
#include "platform/files/RasterFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzDir dir;
  // Two bytes for the size asked for, small enough that a matching file is in the fuzzer's reach.
  if (size < 2) return 0;
  int width = data[0] % 64 + 1, height = data[1] % 64 + 1;
  auto planted = FuzzDir::shapeOf(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
  FuzzDir::Shape shape = dir.plant("sprite.rgba", planted);
  platform::RasterFile raster = platform::RasterFile::load(dir / "sprite.rgba", width, height);
  if (!raster) return 0;
  if (shape != FuzzDir::Shape::File && shape != FuzzDir::Shape::Link) std::abort();  // never read
  if (raster.width() < 1 || raster.width() > width || raster.height() < 1 || raster.height() > height) std::abort();
  std::size_t bytes = std::size_t(raster.width()) * std::size_t(raster.height()) * 4;
  if (planted.bytes.size() != 24 + bytes) std::abort();
  if (std::memcmp(raster.pixels(), planted.bytes.data() + 24, bytes) != 0) std::abort();
  if (!platform::RasterFile::store(dir / "again.rgba", raster.width(), raster.height(), raster.pixels())) std::abort();
  platform::RasterFile again = platform::RasterFile::load(dir / "again.rgba", raster.width(), raster.height());
  if (!again || std::memcmp(again.pixels(), raster.pixels(), bytes) != 0) std::abort();
  return 0;
}
