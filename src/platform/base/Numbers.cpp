/*
 * Converts floats and integers to and from text without consulting the C locale. Both parsers trim
 * blanks, take off one sign, check the remaining characters themselves and only then convert,
 * putting the sign back last. For floats, splitFloat does the checking, and its pieces also let
 * magnitudeAtLeastOne tell overflow from underflow when from_chars reports only that a value is
 * out of range. The functions share no state, and failed parses return nullopt.
 */
#include "platform/base/Numbers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/base/FloatText.hpp"

// The browser build's standard library has no floating-point to_chars and from_chars; there the
// C library does the same work (FloatText), to the same digits.
#if defined(__cpp_lib_to_chars)
#define CAROM_FLOAT_CHARCONV 1
#else
#define CAROM_FLOAT_CHARCONV 0
#endif

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::size_t digitRun(std::string_view s, std::size_t at) {
  std::size_t end = at;
  while (end < s.size() && isDigit(s[end])) ++end;
  return end - at;
}

/// The pieces of a well-formed unsigned decimal float; the exponent text keeps its sign.
struct FloatParts {
  std::string_view whole, fraction, exponent;
};

// Accepts "5", "5." and ".5" but not "." alone; "1.5e-3" splits into "1", "5" and "-3". A bare "e"
// or "e+" fails for want of digits, and so does anything left over, such as the second point in
// "1.2.3".
std::optional<FloatParts> splitFloat(std::string_view s) {
  FloatParts parts;
  std::size_t at = 0;
  parts.whole = s.substr(at, digitRun(s, at));
  at += parts.whole.size();
  if (at < s.size() && s[at] == '.') {
    ++at;
    parts.fraction = s.substr(at, digitRun(s, at));
    at += parts.fraction.size();
  }
  if (parts.whole.empty() && parts.fraction.empty()) return std::nullopt;
  if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
    std::size_t start = ++at;
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
    std::size_t digits = digitRun(s, at);
    if (digits == 0) return std::nullopt;
    at += digits;
    parts.exponent = s.substr(start, at - start);
  }
  if (at != s.size()) return std::nullopt;
  return parts;
}

/// Whether a number from_chars could not represent was too large rather than too small: the
/// power of ten of its first significant digit, saturated so a huge exponent cannot overflow.
[[maybe_unused]] bool magnitudeAtLeastOne(const FloatParts& parts) {
  long long exponent = 0;
  std::string_view e = parts.exponent;
  bool negative = !e.empty() && e.front() == '-';
  if (!e.empty() && (e.front() == '+' || e.front() == '-')) e.remove_prefix(1);
  // Capped at every step, so the next multiplication by ten stays far inside 64 bits however many
  // digits the exponent has.
  for (char c : e) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
  if (negative) exponent = -exponent;
  // In "0025" the four digits give 3, less two leading zeros gives 1, the power of ten of 25.
  long long lead = static_cast<long long>(parts.whole.size()) - 1;
  std::size_t first = parts.whole.find_first_not_of('0');
  if (first != std::string_view::npos) {
    lead -= static_cast<long long>(first);
  } else {
    // With no nonzero digit before the point, zeros after it count downwards: "0.001e5" gives -3,
    // and with the exponent 2, so the number is at least one.
    std::size_t inFraction = parts.fraction.find_first_not_of('0');
    lead = -1 - static_cast<long long>(inFraction == std::string_view::npos ? 0 : inFraction);
  }
  return lead + exponent >= 0;
}

}  // namespace

std::optional<float> Numbers::parseFloat(std::string_view text) {
  std::string_view s = trim(text);
  if (s == "Infinity") return std::numeric_limits<float>::infinity();
  if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
  bool negative = !s.empty() && s.front() == '-';
  // Only one sign is taken off, so "+-1" then fails in splitFloat. from_chars itself would refuse
  // a leading "+".
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
  auto parts = splitFloat(s);
  if (!parts) return std::nullopt;
#if CAROM_FLOAT_CHARCONV
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // from_chars gives the same error at both ends of the range: "1e39" is refused here, while
    // "1e-60" goes on to become 0.
    if (magnitudeAtLeastOne(*parts)) return std::nullopt;
    value = 0;  // closer to zero than to the smallest subnormal
  } else if (ec != std::errc() || end != s.data() + s.size()) {
    return std::nullopt;
  }
#else
  std::optional<float> read = FloatText::parse(s);
  if (!read) return std::nullopt;
  float value = *read;
#endif
  // Negating the finished value keeps the sign of zero, so "-0" reads as negative zero.
  return negative ? -value : value;
}

std::optional<std::int32_t> Numbers::parseInt(std::string_view text) {
  std::string_view s = trim(text);
  bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
  // A lone sign leaves an empty string and fails here, as does a second sign or a point.
  if (s.empty() || digitRun(s, 0) != s.size()) return std::nullopt;
  // Parsed as 64 bits with the sign applied afterwards so "-2147483648" fits.
  std::uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int32_t>::max();
  // The negative side reaches one further: 2147483648 passes only with a minus sign. Digits too
  // long even for 64 bits have already failed above.
  if (magnitude > kMaxPositive + (negative ? 1 : 0)) return std::nullopt;
  auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::string Numbers::formatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
#if CAROM_FLOAT_CHARCONV
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
#else
  return FloatText::shortest(value);
#endif
}

std::string Numbers::formatInt(long long value) {
  // The longest value, -9223372036854775808, takes 20 characters, and to_chars adds no terminator,
  // so the string is built from the end pointer.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

}  // namespace platform
