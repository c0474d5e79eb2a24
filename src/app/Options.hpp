#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// The command line, parsed and checked.
struct Options {
  bool headless = false;
  std::optional<std::string> replay;  // a file, or "-" for stdin
  std::optional<std::filesystem::path> record;
  std::string scene;
  std::optional<std::uint64_t> seed;
  int width = 1280;
  int height = 720;
  bool sizeGiven = false;  // --size was on the command line
  /// --pixel-ratio: the screen's pixels per CSS pixel; 0 when not given (a window asks the display).
  double pixelRatio = 0;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> prefs;
  std::optional<std::filesystem::path> assets;
  std::optional<std::filesystem::path> levels;
  std::optional<std::string> log;  // a file, or "-" for stdout
  std::optional<std::filesystem::path> screenshot;
  bool fullscreen = false;
  bool windowed = false;
  /// Not from the command line: print the "@scene", "@sound" and "@state" lines in live play too
  /// (the browser page always collects them for tools).
  bool harnessLines = false;
};

/// Parses argv. On --help or --version prints and sets exitCode 0; on a bad value prints one
/// line to stderr and sets exitCode 2. Returns nullopt in both cases.
std::optional<Options> parseCommandLine(int argc, const char* const* argv, int& exitCode);

/// A pixel ratio such as "2.625": a plain decimal number from 0.25 to 16; false for anything else.
bool parsePixelRatio(const std::string& text, double& ratio);
/// A seed of decimal digits within 64 bits; nothing for anything else (a sign, a value too large).
std::optional<std::uint64_t> parseSeed(const std::string& text);

/// "1280x720" into width and height; false for anything else.
bool parseSize(const std::string& text, int& width, int& height);

}  // namespace app
