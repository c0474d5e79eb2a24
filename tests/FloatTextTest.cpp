/*
 * Holds FloatText to the standard library: its shortest text must equal that of std::to_chars, and
 * its parsing must give the value std::from_chars gives. The comparisons run over a spread of bit
 * patterns, a list of hard values and generated decimal texts. The limits of the float range are
 * checked against fixed results instead.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/FloatText.hpp"
#include "platform/base/Random.hpp"

using platform::FloatText;

namespace {

// Copying the bytes is the defined way to reinterpret the bits; a pointer cast would break the
// aliasing rules.
float floatOf(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

std::string toChars(float f) {
  char buffer[64];
  // to_chars writes no terminating zero, so the text is cut at the returned end.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
  return ec == std::errc() ? std::string(buffer, end) : "error";
}

}  // namespace

// The browser build writes floats through FloatText, the desktop through std::to_chars: saves,
// logs and level files must come out the same. (All 2^32 floats were compared once; this keeps
// a spread of them.)
TEST(FloatText, WritesWhatToCharsWrites) {
  int compared = 0;
  // The counter has 64 bits because a 32-bit one would wrap before reaching 2^32 and never stop.
  // The odd stride makes the low bits vary as well as the exponent.
  for (std::uint64_t bits = 0; bits < (1ull << 32); bits += 28657) {
    float f = floatOf(static_cast<std::uint32_t>(bits));
    if (!std::isfinite(f)) continue;
    ASSERT_EQ(FloatText::shortest(f), toChars(f)) << std::hex << bits;
    ++compared;
  }
  // The stride visits 149875 patterns, and about one in 256 is infinite or NaN and skipped. The
  // bound catches a loop that compares too little.
  EXPECT_GT(compared, 140000);
}

TEST(FloatText, WritesTheHardCasesAsToCharsDoes) {
  std::vector<float> cases = {0.0f,
                              -0.0f,
                              1.0f,
                              -1.0f,
                              0.1f,
                              0.2f,
                              0.3f,
                              1e-4f,
                              1e-5f,
                              123456.0f,
                              1234567.0f,
                              16777216.0f,
                              33735408.0f,
                              1e10f,
                              3.1415927f,
                              -1.5707964f,
                              0.125f,
                              std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::epsilon()};
  // Powers of two and of ten, where the gap to the next float changes or digits run out.
  for (int e = -149; e <= 127; ++e) cases.push_back(std::ldexp(1.0f, e));
  for (int e = -45; e <= 38; ++e) cases.push_back(std::pow(10.0f, static_cast<float>(e)));
  for (float f : cases) {
    EXPECT_EQ(FloatText::shortest(f), toChars(f)) << f;
    // The neighbour towards zero usually needs more digits than the round value, and it tests the
    // gap on the other side of a power of two.
    EXPECT_EQ(FloatText::shortest(std::nextafter(f, 0.0f)), toChars(std::nextafter(f, 0.0f))) << f;
  }
}

TEST(FloatText, ReadsWhatFromCharsReads) {
  // A fixed seed gives the same texts on each run, so a failure can be repeated.
  platform::Random random(17);
  for (int i = 0; i < 200000; ++i) {
    // Decimal texts of up to 12 digits around every power of ten a float reaches.
    std::string digits = std::to_string(static_cast<long long>(random.range(0, 1e12f)));
    // The point goes after the first digit: digits 123456 with exponent 7 give "1.23456e7", and a
    // single digit 5 gives "5.e7".
    std::string text =
        digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(static_cast<int>(random.range(-44, 38)));
    float want = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), want);
    ASSERT_EQ(ec, std::errc()) << text;
    std::optional<float> got = FloatText::parse(text);
    ASSERT_TRUE(got) << text;
    ASSERT_EQ(*got, want) << text;
  }
}

TEST(FloatText, BeyondTheFloatRangeIsNothingAndTinyIsZero) {
  EXPECT_FALSE(FloatText::parse("1e39"));
  // The largest float is about 3.40282347e38, and texts up to half a gap above it still round down
  // to it. 3.40282357e38 lies just past that half, 3.40282346e38 well within.
  EXPECT_FALSE(FloatText::parse("340282357e30"));
  EXPECT_EQ(FloatText::parse("340282346e30"), std::numeric_limits<float>::max());
  EXPECT_EQ(FloatText::parse("1e-50"), 0.0f);
  EXPECT_EQ(FloatText::parse("1.4e-45"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(FloatText::parse(".5"), 0.5f);
  EXPECT_EQ(FloatText::parse("5."), 5.0f);
}

TEST(FloatText, ReadsDoublesAsFromCharsDoes) {
  const char* texts[] = {
      "0",     "-0",     "1.5", ".5",  "5.",  "-.25",  "1e3",   "1E-3",        "2.5e+2",
      "1e400", "1e-400", "",    "-",   ".",   "e5",    "1e",    "1e+",         "0x10",
      "+1",    " 1",     "1 ",  "inf", "nan", "1.2.3", "12abc", "0.016666667", "123456789012345678901234567890"};
  for (const char* t : texts) {
    std::string_view s(t);
    double want = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), want);
    // from_chars stops quietly at the first character it cannot use, as after the 12 of "12abc",
    // so a full match also needs the end to be reached.
    bool ok = ec == std::errc() && end == s.data() + s.size();
    std::optional<double> got = FloatText::parseDouble(s);
    ASSERT_EQ(got.has_value(), ok) << t;
    // NaN is not equal to itself, so for it only the presence of a value is compared.
    if (ok && !std::isnan(want)) {
      EXPECT_EQ(*got, want) << t;
    }
  }
}
