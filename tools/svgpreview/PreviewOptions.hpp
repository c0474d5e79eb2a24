#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the preview was asked to draw: one sprite, the size it is shown at, and where the PNG goes.
struct PreviewOptions {
  std::string svgPath;
  std::string pngPath;
  int width = 0;  // 0 keeps the sprite's own size (or its aspect, if the other side is given)
  int height = 0;
  std::optional<std::uint32_t> backdrop;  // 0xRRGGBB under the sprite, to judge it in context

  // Reads the command line; on a mistake, prints a "carom: " line and the usage and returns nothing.
  static std::optional<PreviewOptions> parse(int argc, char** argv);
};
