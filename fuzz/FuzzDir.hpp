#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/headless/TempFolder.hpp"

/// A scratch folder for one fuzz process, on a memory file system where there is one: the
/// readers under test go through real files, and a save's fsync on a disk would cost more than
/// the parse itself.
class FuzzDir {
 public:
  /// What is put under a name the game reads. Beside a plain file: one grown past every reader's
  /// limit, one claiming 64 GB that take no room, and the things no reader may open for a wait,
  /// read, move or replace.
  enum class Shape { File, Grown, Sparse, Pipe, Folder, Device, Link, Dangling };

  struct Planted {
    Shape shape = Shape::File;
    std::string_view bytes;
  };

  /// An input that starts with one of the bytes 0xF0 to 0xF7 is planted as that shape, with the
  /// rest of the input as its bytes; any other input is a plain file of exactly its bytes, so
  /// the seeds keep their meaning.
  static Planted shapeOf(std::string_view input) {
    auto first = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
    if (first < 0xF0 || first > 0xF7) return {Shape::File, input};
    return {static_cast<Shape>(first - 0xF0), input.substr(1)};
  }

  /// Whether the shape is a regular file to a reader that follows links.
  static bool regular(Shape shape) {
    return shape == Shape::File || shape == Shape::Grown || shape == Shape::Sparse || shape == Shape::Link;
  }

  FuzzDir()
      : folder_("carom-fuzz", std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                        : std::filesystem::temp_directory_path()),
        path_(folder_.path()) {}

  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  /// Empties the folder, so every input starts from the same files.
  void clear() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ec)) std::filesystem::remove_all(entry, ec);
  }

  void write(std::string_view name, std::string_view bytes) const {
    std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  /// Puts the planted shape under the name, in place of whatever was there, and gives the shape
  /// really planted (a device node needs root). Links point inside this folder, and a device is a
  /// node of its own for the null device: nothing outside the folder is ever at stake, whatever a
  /// reader under test does with them.
  Shape plant(std::string_view name, const Planted& p) const {
    std::filesystem::path file = path_ / name;
    std::error_code ec;
    std::filesystem::remove_all(file, ec);
    std::filesystem::create_directories(file.parent_path(), ec);
    switch (p.shape) {
      case Shape::File:
        write(name, p.bytes);
        break;
      case Shape::Grown:
        write(name, grown(p.bytes));
        break;
      case Shape::Sparse:
        write(name, p.bytes);
        if (truncate(file.c_str(), off_t{64} << 30) != 0) std::abort();
        break;
      case Shape::Pipe:
        if (mkfifo(file.c_str(), 0600) != 0) std::abort();
        break;
      case Shape::Folder:
        std::filesystem::create_directory(file);
        break;
      case Shape::Device:
        if (mknod(file.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) break;
        write(name, p.bytes);
        return Shape::File;
      case Shape::Link: {
        std::string target = file.filename().string() + ".target";
        write((file.parent_path() / target).lexically_relative(path_).string(), p.bytes);
        std::filesystem::create_symlink(target, file);
        break;
      }
      case Shape::Dangling:
        std::filesystem::create_symlink(file.filename().string() + ".nowhere", file);
        break;
    }
    return p.shape;
  }

 private:
  /// The bytes over and over, past 1.5 MiB: beyond the limit of every save, prefs and sprite
  /// reader, with as many lines as the bytes have, repeated.
  static std::string grown(std::string_view bytes) {
    std::string out;
    std::string_view unit = bytes.empty() ? std::string_view("\n") : bytes;
    while (out.size() < (std::size_t{3} << 19)) out += unit;
    return out;
  }

  platform::TempFolder folder_;
  std::filesystem::path path_;
};
