#include "platform/base/FloatText.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

// Enough digits for the exact value of any float: 2^-149 has 105 significant digits.
constexpr int kExactDigits = 120;

/// Significant digits and the power of ten of the first: value = 0.d1d2d3... x 10^(point).
struct Decimal {
  std::string digits;
  int point = 0;
};

Decimal exactly(float value) {
  char text[kExactDigits + 16];
  std::snprintf(text, sizeof text, "%.*e", kExactDigits, static_cast<double>(value));
  std::string s(text);
  std::size_t e = s.find('e');
  Decimal d;
  d.digits = s.substr(0, 1) + s.substr(2, e - 2);
  d.point = std::atoi(s.c_str() + e + 1) + 1;
  return d;
}

float read(const Decimal& d) {
  std::string text = "0." + d.digits + "e" + std::to_string(d.point);
  return std::strtof(text.c_str(), nullptr);
}

/// The digits one unit up in the last place, carrying into a new leading digit when all are 9.
Decimal up(Decimal d) {
  std::size_t i = d.digits.size();
  while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
  if (i == 0) {
    d.digits.insert(d.digits.begin(), '1');
    d.digits.pop_back();
    ++d.point;
  } else {
    ++d.digits[i - 1];
  }
  return d;
}

/// How the digits after the first `kept` compare with a half unit of the last kept one.
int againstHalf(const std::string& digits, std::size_t kept) {
  if (kept >= digits.size()) return -1;
  if (digits[kept] != '5') return digits[kept] < '5' ? -1 : 1;
  for (std::size_t i = kept + 1; i < digits.size(); ++i)
    if (digits[i] != '0') return 1;
  return 0;
}

/// The fewest significant digits that read back to the value, the nearest such when two do.
/// Nine digits always do, so the loop ends by then.
Decimal shortestDigits(float value) {
  Decimal exact = exactly(value);
  for (std::size_t n = 1;; ++n) {
    Decimal below{exact.digits.substr(0, n), exact.point};
    bool rest = exact.digits.find_first_not_of('0', n) != std::string::npos;
    if (!rest) return below;
    Decimal above = up(below);
    bool belowReads = read(below) == value, aboveReads = read(above) == value;
    if (belowReads && aboveReads) {
      int half = againstHalf(exact.digits, n);
      // A tie goes to the even last digit, as rounding does.
      if (half == 0) return (below.digits.back() - '0') % 2 == 0 ? below : above;
      return half < 0 ? below : above;
    }
    if (belowReads) return below;
    if (aboveReads) return above;
  }
}

std::string scientific(const std::string& digits, int exponent) {
  std::string s = digits.substr(0, 1);
  if (digits.size() > 1) s += "." + digits.substr(1);
  char e[16];
  std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return s + e;
}

std::string plain(const std::string& digits, int exponent) {
  int length = static_cast<int>(digits.size());
  if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  if (exponent + 1 >= length) return digits + std::string(static_cast<std::size_t>(exponent + 1 - length), '0');
  return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

}  // namespace

std::string FloatText::shortest(float value) {
  std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return sign + "0";
  Decimal d = shortestDigits(std::fabs(value));
  std::size_t last = d.digits.find_last_not_of('0');
  d.digits.erase(last + 1);
  int exponent = d.point - 1;
  std::string a = plain(d.digits, exponent), b = scientific(d.digits, exponent);
  // Written plain, a whole number takes as many characters whatever its last digits, and then
  // the nearest of them is the number itself: 33735408, not 33735410.
  if (exponent >= 0 && static_cast<int>(d.digits.size()) <= exponent + 1) {
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    a = whole;
  }
  return sign + (b.size() < a.size() ? b : a);
}

std::optional<float> FloatText::parse(std::string_view text) {
  std::string s(text);
  float value = std::strtof(s.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

std::optional<double> FloatText::parseDouble(std::string_view text) {
  std::string_view s = text;
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  auto digits = [&s] {
    std::size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
    s.remove_prefix(n);
    return n;
  };
  std::string lower;
  for (char c : s) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "inf" || lower == "infinity" || lower == "nan") return std::strtod(std::string(text).c_str(), nullptr);
  std::size_t whole = digits(), fraction = 0;
  if (!s.empty() && s.front() == '.') {
    s.remove_prefix(1);
    fraction = digits();
  }
  if (whole + fraction == 0) return std::nullopt;
  if (!s.empty() && (s.front() == 'e' || s.front() == 'E')) {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    if (digits() == 0) return std::nullopt;
  }
  if (!s.empty()) return std::nullopt;
  std::string copy(text);
  errno = 0;
  double value = std::strtod(copy.c_str(), nullptr);
  if (std::isinf(value) || (errno == ERANGE && value == 0)) return std::nullopt;
  return value;
}

}  // namespace platform
