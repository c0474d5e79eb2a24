/*
 * Formats a target's result as one line of text; the ratio is printed to two decimals, and the
 * verdict comes from the caller's holds, not from the ratio.
 */
#include "TargetLine.hpp"

#include <cstdio>

#include "MedianReporter.hpp"

namespace bench {

void TargetLine::print() const {
  std::printf("TARGET %s | %s | baseline %s | ratio %s | limit %s | %s\n", name.c_str(), figure.c_str(),
              baseline.c_str(), number(ratio, 2).c_str(), limit.c_str(), holds ? "PASS" : "FAIL");
  // Keeps the line in sequence with other output when stdout is a pipe.
  std::fflush(stdout);
}

std::string TargetLine::number(double value, int decimals) {
  char text[64];
  // Longer text is cut to the buffer, at 63 characters.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string TargetLine::spread(const Spread& s, int decimals) {
  return number(s.median, decimals) + " [" + number(s.min, decimals) + "-" + number(s.max, decimals) + "]";
}

}  // namespace bench
