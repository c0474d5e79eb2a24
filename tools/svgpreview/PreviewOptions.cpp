/*
 * Turns the command line into a PreviewOptions in a single pass over the arguments. The two value
 * parsers write straight into the options being built and report a bad value through a shared
 * helper that prints and returns false, so parsing stops at the first mistake and the half-filled
 * options are dropped.
 */
#include "PreviewOptions.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

const char* const usage =
    "usage: carom_svgpreview SPRITE.svg OUT.png [--size WxH] [--over RRGGBB]\n"
    "  --size WxH    raster size in px (0 for a side keeps the aspect); default: the sprite's own\n"
    "  --over RRGGBB paint the sprite over this colour instead of leaving it transparent\n";

bool fail(const std::string& why) {
  std::fprintf(stderr, "carom: %s\n%s", why.c_str(), usage);
  return false;
}

// Splits at the first 'x', so "0x48" gives width 0 and height 48, while "10x20x30" fails because
// the height text "20x30" stops at its own 'x'.
bool parseSize(std::string_view text, PreviewOptions& options) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return fail("--size wants WxH, got " + std::string(text));
  char* end = nullptr;
  // Copies are made because strtol needs terminated text, which a string_view does not promise.
  const std::string w(text.substr(0, x)), h(text.substr(x + 1));
  options.width = static_cast<int>(std::strtol(w.c_str(), &end, 10));
  // An empty side needs its own test: strtol leaves end on the terminator there and would pass it
  // as 0.
  if (w.empty() || *end != '\0' || options.width < 0) return fail("bad width in --size " + std::string(text));
  options.height = static_cast<int>(std::strtol(h.c_str(), &end, 10));
  if (h.empty() || *end != '\0' || options.height < 0) return fail("bad height in --size " + std::string(text));
  return true;
}

bool parseColour(std::string_view text, PreviewOptions& options) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  const std::string hex(text);
  char* end = nullptr;
  const unsigned long value = std::strtoul(hex.c_str(), &end, 16);
  if (hex.size() != 6 || *end != '\0') return fail("--over wants RRGGBB, got " + hex);
  options.backdrop = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace

std::optional<PreviewOptions> PreviewOptions::parse(int argc, char** argv) {
  PreviewOptions options;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    bool ok = true;
    if (arg == "--size" || arg == "--over") {
      // Checked before argv[++i] below, which also steps past the value so it isn't taken for a
      // path.
      if (i + 1 == argc)
        ok = fail(std::string(arg) + " needs a value");
      else if (arg == "--size")
        ok = parseSize(argv[++i], options);
      else
        ok = parseColour(argv[++i], options);
    } else if (positional < 2) {
      (positional++ == 0 ? options.svgPath : options.pngPath) = arg;
    } else {
      ok = fail("unexpected argument " + std::string(arg));
    }
    if (!ok) return std::nullopt;
  }
  if (positional != 2) {
    fail("needs a sprite and an output file");
    return std::nullopt;
  }
  return options;
}
