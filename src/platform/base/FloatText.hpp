#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Floats to and from decimal text through the C library alone, for standard libraries without
/// the floating-point std::to_chars and std::from_chars (the browser build's). The results are
/// exactly theirs: the text is the shortest that reads back to the same float, written plain or
/// with an exponent, whichever is shorter (plain on a tie), and the nearest of those when
/// several are as short; reading rounds to the nearest float. Both rest on printf printing a
/// double's exact digits and strtof rounding correctly, which glibc and musl do.
struct FloatText {
  /// A finite float as std::to_chars(first, last, value) writes it.
  static std::string shortest(float value);
  /// A decimal number of the form digits[.digits][e[+-]digits] (already checked, no sign),
  /// rounded to the nearest float; nothing when it is beyond the float range.
  static std::optional<float> parse(std::string_view text);
  /// What std::from_chars reads as a double from the whole text ([-]digits[.digits][e[+-]digits],
  /// or inf and nan): nothing for any other text and beyond the double range.
  static std::optional<double> parseDouble(std::string_view text);
};

}  // namespace platform
