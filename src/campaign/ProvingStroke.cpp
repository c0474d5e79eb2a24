/*
 * Finds a level's line by counting line feeds, then parses two of its semicolon-separated fields
 * into a stroke, giving none when any step fails.
 */
#include "campaign/ProvingStroke.hpp"

#include <cmath>

#include "platform/base/Numbers.hpp"

namespace campaign {

namespace {

// The index counts from 0: for "a;b;c", index 1 gives "b" and index 3 an empty view.
std::string_view field(std::string_view line, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = line.find(';', start);
    if (start == std::string_view::npos) return {};
    ++start;
  }
  // In the last field find gives npos; the length is then too large and substr stops at the line's
  // end.
  return line.substr(start, line.find(';', start) - start);
}

}  // namespace

std::optional<ProvingStroke> ProvingStroke::of(std::string_view catalogue, int level) {
  if (level < 1) return std::nullopt;
  // Line 0 is the header; a line counts only with its line feed, as the layouts do.
  std::size_t start = 0;
  for (int line = 0; line < level; ++line) {
    start = catalogue.find('\n', start);
    if (start == std::string_view::npos) return std::nullopt;
    ++start;
  }
  std::size_t end = catalogue.find('\n', start);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view line = catalogue.substr(start, end - start);
  auto angle = platform::Numbers::parseFloat(field(line, 6));
  auto strength = platform::Numbers::parseFloat(field(line, 7));
  // A field that parses as infinity or NaN is refused too.
  if (!angle || !strength || !std::isfinite(*angle) || !std::isfinite(*strength)) return std::nullopt;
  return ProvingStroke{*angle, *strength};
}

}  // namespace campaign
