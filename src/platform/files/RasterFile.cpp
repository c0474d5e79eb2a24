#include "platform/files/RasterFile.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/files/RegularFile.hpp"

namespace platform {

namespace {

// 2: pictures cut to exactly the size asked for.
constexpr char kMagic[8] = {'c', 'a', 'r', 'o', 'm', 'p', 'x', '2'};

struct Header {
  char magic[8];
  std::uint32_t width;
  std::uint32_t height;
  std::uint64_t checksum;
};
static_assert(sizeof(Header) == 24);

/// Fletcher-like over 64-bit words: cheap enough for megabytes, and a file cut short or
/// zero-filled after a crash does not pass.
std::uint64_t checksum(const unsigned char* bytes, std::size_t size) {
  std::uint64_t a = 1, b = 0, word = 0;
  std::size_t whole = size / 8;
  for (std::size_t i = 0; i < whole; ++i) {
    std::memcpy(&word, bytes + i * 8, 8);
    a += word;
    b += a;
  }
  for (std::size_t i = whole * 8; i < size; ++i) b += (a += bytes[i]);
  return a ^ (b << 1) ^ (b >> 63);
}

bool readFully(int fd, void* into, std::size_t size) {
  auto* at = static_cast<unsigned char*>(into);
  while (size > 0) {
    ssize_t n = read(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool writeFully(int fd, const void* from, std::size_t size) {
  const auto* at = static_cast<const unsigned char*>(from);
  while (size > 0) {
    ssize_t n = write(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool sideFits(int side) { return side > 0 && side <= RasterFile::kMaxSide; }

std::size_t pixelBytes(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

RasterFile::~RasterFile() { release(); }

RasterFile::RasterFile(RasterFile&& other) noexcept
    : map_(std::exchange(other.map_, nullptr)),
      length_(std::exchange(other.length_, 0)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

RasterFile& RasterFile::operator=(RasterFile&& other) noexcept {
  if (this != &other) {
    release();
    map_ = std::exchange(other.map_, nullptr);
    length_ = std::exchange(other.length_, 0);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

void RasterFile::release() {
  if (map_) munmap(map_, length_);
  map_ = nullptr;
  length_ = 0;
}

unsigned char* RasterFile::pixels() const {
  return map_ ? static_cast<unsigned char*>(map_) + sizeof(Header) : nullptr;
}

RasterFile RasterFile::load(const std::filesystem::path& file, int width, int height) {
  if (!sideFits(width) || !sideFits(height)) return {};
  int fd = RegularFile::open(file);
  if (fd < 0) return {};
  Header h{};
  struct stat info {};
  // The picture may be smaller than asked (a rasterizer may round down), never larger: what is
  // mapped is bounded by the size asked for, whatever the header says.
  bool fits = fstat(fd, &info) == 0 && readFully(fd, &h, sizeof h) &&
              std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.width > 0 && h.height > 0 &&
              h.width <= static_cast<std::uint32_t>(width) && h.height <= static_cast<std::uint32_t>(height) &&
              static_cast<std::uintmax_t>(info.st_size) ==
                  sizeof h + pixelBytes(static_cast<int>(h.width), static_cast<int>(h.height));
  RasterFile raster;
  if (fits) {
    std::size_t length = static_cast<std::size_t>(info.st_size);
    // Private and writable: nothing writes to the pixels, but if anything did, the file would
    // not change under the other starts that read it.
    void* map = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (map != MAP_FAILED) {
      raster.map_ = map;
      raster.length_ = length;
      raster.width_ = static_cast<int>(h.width);
      raster.height_ = static_cast<int>(h.height);
    }
  }
  close(fd);
  if (raster && checksum(raster.pixels(), pixelBytes(raster.width_, raster.height_)) != h.checksum) return {};
  return raster;
}

bool RasterFile::store(const std::filesystem::path& file, int width, int height, const unsigned char* pixels) {
  if (!sideFits(width) || !sideFits(height) || RegularFile::kindOf(file) == RegularFile::Kind::Other) return false;
  std::size_t bytes = pixelBytes(width, height);
  Header h{{}, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), checksum(pixels, bytes)};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  std::filesystem::path temp = file;
  temp += ".tmp-" + std::to_string(getpid());
  unlink(temp.c_str());  // left by an earlier process of this id that was killed
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeFully(fd, &h, sizeof h) && writeFully(fd, pixels, bytes);
  ok = close(fd) == 0 && ok;
  if (!ok || rename(temp.c_str(), file.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
