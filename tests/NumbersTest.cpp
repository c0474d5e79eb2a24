/*
 * Checks Numbers in both directions, text to number and number to text. Each parse table pairs a
 * text with the value it must give, or nullopt where it must be refused, and one loop walks each
 * table. Formatting is checked on fixed values and then by feeding its output back to the parser.
 * Floats are compared by bit pattern, so a lost sign on zero or an error of one unit in the last
 * place fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "platform/base/Numbers.hpp"

using platform::Numbers;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Copies the bytes, since reading a float through an integer pointer is undefined. It tells apart
// values that == calls equal: 0.0f gives 0, -0.0f gives 0x80000000.
std::uint32_t bitsOf(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// The inverse of bitsOf, for floats awkward to write in decimal: 0x3F800001 is 1 + 2^-23, the next
// float above 1.
float floatOf(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

struct FloatCase {
  std::string text;
  std::optional<float> expected;
};

// The two ends of the range differ: 1e-50 is accepted as zero, but 1e39 is refused rather than
// turned into infinity. The words match by exact case, and only Infinity may take a sign, a minus.
const FloatCase kFloatCases[] = {
    {" -2.5e-1\r", -0.25f},
    {"+3", 3.0f},
    {".5", 0.5f},
    {"5.", 5.0f},
    {"\t\n\v\f 7 \r", 7.0f},
    {"1E+2", 100.0f},
    {"0.1", 0.1f},
    {"007.50", 7.5f},
    {"Infinity", kInf},
    {"-Infinity", -kInf},
    {"NaN", kNaN},
    {" \tInfinity\r\n", kInf},
    {" -Infinity ", -kInf},
    {"\nNaN\t", kNaN},
    {"3.4028235e38", std::numeric_limits<float>::max()},
    {"-3.4028235e38", -std::numeric_limits<float>::max()},
    // Rounding is to the nearest float, ties to even, decided on the decimal text itself.
    {"16777217", 16777216.0f},
    {"16777219", 16777220.0f},
    // Just above the midpoint between 1 and the next float: going through double would land on
    // the midpoint and round down to 1.
    {"1.00000005960464477550", floatOf(0x3F800001)},
    // Underflow gives the nearest float: a subnormal, or zero with the sign kept.
    {"1e-39", 1e-39f},
    {"1.4e-45", std::numeric_limits<float>::denorm_min()},
    {"1e-50", 0.0f},
    {"-1e-50", -0.0f},
    {"1e-99999999999999999999", 0.0f},
    {"0e99999999999", 0.0f},
    {".", std::nullopt},
    {"1,5", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"1e", std::nullopt},
    {"1e+", std::nullopt},
    {"e5", std::nullopt},
    {".e1", std::nullopt},
    {"0x10", std::nullopt},
    {"3-", std::nullopt},
    {"(1)", std::nullopt},
    {"$5", std::nullopt},
    {"5f", std::nullopt},
    {"1.2.3", std::nullopt},
    {"1 2", std::nullopt},
    {"- 1", std::nullopt},
    {"+-1", std::nullopt},
    {"--1", std::nullopt},
    {"1_000", std::nullopt},
    {"\xC2\xA0"
     "1",
     std::nullopt},  // a no-break space is not white space here
    {"infinity", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"+Infinity", std::nullopt},
    {"-NaN", std::nullopt},
    {"Infinity1", std::nullopt},
    {"1e39", std::nullopt},
    {"-1e39", std::nullopt},
    {"3.40282357e38", std::nullopt},  // past the midpoint above the largest float
    {"1e99999999999999999999", std::nullopt},
};

struct IntCase {
  std::string text;
  std::optional<std::int32_t> expected;
};

// The limits are tested on both sides: 2147483647 parses, while 2147483648 is refused instead of
// wrapping to a negative number.
const IntCase kIntCases[] = {
    {" 3\r", 3},
    {"+7", 7},
    {"\t-0\n", 0},
    {"007", 7},
    {"2147483647", 2147483647},
    {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"x", std::nullopt},
    {"2.0", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999999", std::nullopt},
    {"", std::nullopt},
    {" ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"+-1", std::nullopt},
    {"1 2", std::nullopt},
    {"1e3", std::nullopt},
    {"0x1F", std::nullopt},
    {"12a", std::nullopt},
};

}  // namespace

TEST(NumbersTest, ParseFloatTable) {
  for (const auto& c : kFloatCases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    auto got = Numbers::parseFloat(c.text);
    // Must be an ASSERT: the lines below dereference both optionals, and a mismatch would leave
    // one empty. Past it, an empty result means a refusal that was expected.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    // NaN has many bit patterns, so any of them counts as a match.
    if (std::isnan(*c.expected))
      EXPECT_TRUE(std::isnan(*got));
    else
      EXPECT_EQ(bitsOf(*got), bitsOf(*c.expected)) << *got;
  }
}

TEST(NumbersTest, ParseIntTable) {
  for (const auto& c : kIntCases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    // Comparing optionals covers refusals too, since two empty ones are equal.
    EXPECT_EQ(Numbers::parseInt(c.text), c.expected);
  }
}

TEST(NumbersTest, FormatFloatIsShortestWithPoint) {
  EXPECT_EQ(Numbers::formatFloat(0.5f), "0.5");
  EXPECT_EQ(Numbers::formatFloat(1.0f), "1");
  EXPECT_EQ(Numbers::formatFloat(-2.25f), "-2.25");
  // 0.1f is really about 0.10000000149, but "0.1" is enough to identify it.
  EXPECT_EQ(Numbers::formatFloat(0.1f), "0.1");
  EXPECT_EQ(Numbers::formatFloat(kInf), "Infinity");
  EXPECT_EQ(Numbers::formatFloat(-kInf), "-Infinity");
  EXPECT_EQ(Numbers::formatFloat(kNaN), "NaN");
}

// The step 0x10003 is odd, so low bits vary along with sign and exponent, over 65534 patterns. The
// counter has 64 bits because a 32-bit one would wrap and never end the loop.
TEST(NumbersTest, FormatFloatReadsBackToTheSameFloat) {
  // A stride through every bit pattern covers subnormals, both signs, huge and tiny exponents.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 0x10003) {
    float value = floatOf(static_cast<std::uint32_t>(bits));
    std::string text = Numbers::formatFloat(value);
    auto back = Numbers::parseFloat(text);
    ASSERT_TRUE(back.has_value()) << text;
    // The text "NaN" carries no payload, so the exact bits cannot come back.
    if (std::isnan(value))
      ASSERT_TRUE(std::isnan(*back)) << text;
    else
      ASSERT_EQ(bitsOf(*back), bitsOf(value)) << text;
  }
}

TEST(NumbersTest, FormatInt) {
  EXPECT_EQ(Numbers::formatInt(0), "0");
  EXPECT_EQ(Numbers::formatInt(-42), "-42");
  // The lowest value has no positive counterpart, so negating it before printing would overflow.
  EXPECT_EQ(Numbers::formatInt(std::numeric_limits<long long>::min()), "-9223372036854775808");
  EXPECT_EQ(Numbers::parseInt(Numbers::formatInt(std::numeric_limits<std::int32_t>::min())),
            std::numeric_limits<std::int32_t>::min());
}
