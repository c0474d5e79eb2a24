#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Numbers to and from text the same way on every machine: "." is the decimal point whatever
/// the C locale says, so a save written on one system reads back on another.
struct Numbers {
  /// Decimal float field: optional blanks around, optional sign, digits with at most one ".",
  /// optional exponent; or exactly "Infinity", "-Infinity", "NaN". Rounded straight to the
  /// nearest float. Beyond the float range fails; a tiny value becomes 0 or a subnormal.
  static std::optional<float> parseFloat(std::string_view text);
  /// Decimal int32: optional blanks around, optional sign, digits, nothing else.
  static std::optional<std::int32_t> parseInt(std::string_view text);
  /// The shortest text that parseFloat reads back to the same float ("0.5", "1", "-2.25").
  static std::string formatFloat(float value);
  static std::string formatInt(long long value);
};

}  // namespace platform
