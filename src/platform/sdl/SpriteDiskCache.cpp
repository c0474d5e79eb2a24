/*
 * Keeps rasterized sprites as raw pixel files whose names carry the asked size and a hash of the
 * SVG bytes. A changed picture therefore asks for a new name, and the old file lingers until
 * trimmed. Loading refreshes a file's modification time, and each successful store trims the
 * folder by that time, so the order of use outlives the process without an index.
 */
#include "platform/sdl/SpriteDiskCache.hpp"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/files/RasterFile.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

/// FNV-1a: names a picture by its exact bytes and the rasterizer that drew it.
std::uint64_t fingerprint(std::string_view svg) {
  // The SDL_image version is mixed into the seed, 2.6.3 as 20603, so files drawn by another
  // version are not matched.
  std::uint64_t h = 14695981039346656037ull ^
                    (SDL_IMAGE_MAJOR_VERSION * 10000 + SDL_IMAGE_MINOR_VERSION * 100 + SDL_IMAGE_PATCHLEVEL);
  for (char c : svg) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

}  // namespace

SpriteDiskCache::SpriteDiskCache(fs::path folder, std::uintmax_t capacity)
    : folder_(std::move(folder)), capacity_(capacity) {}

fs::path SpriteDiskCache::fileOf(const std::string& asset, std::string_view svg, int width, int height) const {
  // Holds only the suffix, at most 46 characters even with two 11-character ints; the asset name
  // is joined outside it.
  char name[64];
  std::snprintf(name, sizeof name, "-%dx%d-%016llx.rgba", width, height,
                static_cast<unsigned long long>(fingerprint(svg)));
  return folder_ / (asset + name);
}

Picture SpriteDiskCache::load(const std::string& asset, std::string_view svg, int width, int height) const {
  if (!kept(width, height)) return {};
  fs::path file = fileOf(asset, svg, width, height);
  Picture picture = Picture::kept(RasterFile::load(file, width, height));
  if (picture) utimensat(AT_FDCWD, file.c_str(), nullptr, 0);  // used now: the last to go when trimmed
  return picture;
}

void SpriteDiskCache::store(const std::string& asset, std::string_view svg, int width, int height,
                            const SDL_Surface& surface) const {
  // The pixels are handed over as one block without a pitch, so rows must be packed: 100 pixels
  // wide means a pitch of exactly 400.
  if (!kept(width, height) || surface.format->format != SDL_PIXELFORMAT_RGBA32 || surface.pitch != surface.w * 4 ||
      surface.w > width || surface.h > height)
    return;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (RasterFile::store(fileOf(asset, svg, width, height), surface.w, surface.h,
                        static_cast<const unsigned char*>(surface.pixels)))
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
    // Separate from the loop's own code, so trouble with one file skips it rather than ending the
    // scan.
    std::error_code e;
    Kept k{it->path(), fs::last_write_time(it->path(), e), fs::file_size(it->path(), e)};
    if (e) continue;
    total += k.size;
    files.push_back(std::move(k));
  }
  std::sort(files.begin(), files.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  for (const Kept& k : files) {
    if (total <= capacity_) break;
    // Only a file really removed lowers the total; otherwise the next oldest goes too.
    if (fs::remove(k.file, ec)) total -= k.size;
  }
}

}  // namespace platform
