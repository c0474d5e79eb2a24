#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace platform {

/// A rasterized picture kept in a file of its own: a 24-byte header (a magic word, the width,
/// the height and a checksum of the pixels) and then width x height RGBA pixels, rows packed. It
/// is read back straight out of the file's mapped pages, which it owns for as long as it lives.
class RasterFile {
 public:
  static constexpr int kMaxSide = 16384;

  RasterFile() = default;
  ~RasterFile();
  RasterFile(RasterFile&& other) noexcept;
  RasterFile& operator=(RasterFile&& other) noexcept;
  RasterFile(const RasterFile&) = delete;
  RasterFile& operator=(const RasterFile&) = delete;

  /// The pixels in `file`, at most width x height of them, when they pass the checksum; empty
  /// when the file is missing, not a regular file (a pipe is never waited on), larger than asked,
  /// short or damaged.
  static RasterFile load(const std::filesystem::path& file, int width, int height);

  /// Keeps width x height pixels (width x 4 bytes a row) in `file`: written next to it, then
  /// renamed into place whole. Never flushed to the disk, as losing it costs one rasterization.
  /// False, and nothing changed, when it cannot be written or the name holds anything but a
  /// regular file.
  static bool store(const std::filesystem::path& file, int width, int height, const unsigned char* pixels);

  explicit operator bool() const { return map_ != nullptr; }
  /// Writable, as the mapping is private: a change never reaches the file.
  unsigned char* pixels() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();

  void* map_ = nullptr;
  std::size_t length_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform
