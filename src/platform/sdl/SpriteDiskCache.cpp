#include "platform/sdl/SpriteDiskCache.hpp"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

// 2: pictures cut to exactly the size asked for.
constexpr char kMagic[8] = {'c', 'a', 'r', 'o', 'm', 'p', 'x', '2'};

struct Header {
  char magic[8];
  std::uint32_t width;
  std::uint32_t height;
  std::uint64_t checksum;
};

/// FNV-1a: names a picture by its exact bytes and the rasterizer that drew it.
std::uint64_t fingerprint(std::string_view svg) {
  std::uint64_t h = 14695981039346656037ull ^
                    (SDL_IMAGE_MAJOR_VERSION * 10000 + SDL_IMAGE_MINOR_VERSION * 100 + SDL_IMAGE_PATCHLEVEL);
  for (char c : svg) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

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

}  // namespace

SpriteDiskCache::SpriteDiskCache(fs::path folder, std::uintmax_t capacity)
    : folder_(std::move(folder)), capacity_(capacity) {}

fs::path SpriteDiskCache::fileOf(const std::string& asset, std::string_view svg, int width, int height) const {
  char name[64];
  std::snprintf(name, sizeof name, "-%dx%d-%016llx.rgba", width, height,
                static_cast<unsigned long long>(fingerprint(svg)));
  return folder_ / (asset + name);
}

Picture SpriteDiskCache::load(const std::string& asset, std::string_view svg, int width, int height) const {
  if (!kept(width, height)) return {};
  int fd = open(fileOf(asset, svg, width, height).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  Header h{};
  struct stat info {};
  Picture picture;
  if (fstat(fd, &info) == 0 && readFully(fd, &h, sizeof h) && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
      h.width > 0 && h.height > 0 && h.width <= 16384 && h.height <= 16384 &&
      static_cast<std::uintmax_t>(info.st_size) == sizeof h + std::uintmax_t{h.width} * h.height * 4) {
    picture = Picture::mapped(fd, static_cast<std::size_t>(info.st_size), sizeof h, static_cast<int>(h.width),
                              static_cast<int>(h.height));
  }
  std::size_t bytes = std::size_t{h.width} * h.height * 4;
  if (picture && checksum(static_cast<const unsigned char*>(picture->pixels), bytes) != h.checksum) picture = {};
  if (picture) futimens(fd, nullptr);  // used now: the last to go when the folder is trimmed
  close(fd);
  return picture;
}

void SpriteDiskCache::store(const std::string& asset, std::string_view svg, int width, int height,
                            const SDL_Surface& surface) const {
  if (!kept(width, height) || surface.format->format != SDL_PIXELFORMAT_RGBA32 || surface.pitch != surface.w * 4)
    return;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  fs::path file = fileOf(asset, svg, width, height);
  fs::path temp = file;
  temp += ".tmp-" + std::to_string(getpid());
  std::size_t bytes = static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h) * 4;
  const auto* pixels = static_cast<const unsigned char*>(surface.pixels);
  Header h{{}, static_cast<std::uint32_t>(surface.w), static_cast<std::uint32_t>(surface.h), checksum(pixels, bytes)};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  // Renamed into place whole; never flushed to the disk, as losing it costs one rasterization.
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  bool ok = writeFully(fd, &h, sizeof h) && writeFully(fd, pixels, bytes);
  ok = close(fd) == 0 && ok;
  if (!ok || rename(temp.c_str(), file.c_str()) != 0) {
    unlink(temp.c_str());
    return;
  }
  trim();
}

void SpriteDiskCache::trim() const {
  struct Kept {
    fs::path file;
    fs::file_time_type used;
    std::uintmax_t size;
  };
  std::vector<Kept> files;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".rgba") continue;
    std::error_code e;
    Kept k{it->path(), fs::last_write_time(it->path(), e), fs::file_size(it->path(), e)};
    if (e) continue;
    total += k.size;
    files.push_back(std::move(k));
  }
  std::sort(files.begin(), files.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  for (const Kept& k : files) {
    if (total <= capacity_) break;
    if (fs::remove(k.file, ec)) total -= k.size;
  }
}

}  // namespace platform
