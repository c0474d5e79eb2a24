#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include "platform/base/Random.hpp"
#include "platform/base/Trig.hpp"

using platform::Trig;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kPi = std::numbers::pi_v<float>;

std::uint32_t bitsOf(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Distance in units in the last place; 0 for the same float.
long long ulpsApart(float a, float b) {
  auto key = [](float f) {
    std::int64_t i = static_cast<std::int32_t>(bitsOf(f));
    return i < 0 ? -(i & 0x7fffffff) : i;
  };
  return std::llabs(key(a) - key(b));
}

// How far our results stray from the long double library's, rounded to float, over many inputs.
struct Stray {
  long long worst = 0;
  int off = 0;
  int count = 0;
  void add(float ours, long double exact) {
    long long d = ulpsApart(ours, static_cast<float>(exact));
    worst = std::max(worst, d);
    off += d != 0;
    ++count;
  }
};

}  // namespace

TEST(Trig, SineAndCosineAreCorrectlyRoundedBarRareTies) {
  // Angles the game meets (a few turns either way) and, less densely, far out.
  Stray sine, cosine;
  platform::Random random(3);
  for (int i = 0; i < 200000; ++i) {
    float x = i < 150000 ? random.range(-4 * kPi, 4 * kPi) : random.range(-100000.0f, 100000.0f);
    sine.add(Trig::sin(x), std::sin(static_cast<long double>(x)));
    cosine.add(Trig::cos(x), std::cos(static_cast<long double>(x)));
  }
  for (const Stray* s : {&sine, &cosine}) {
    EXPECT_LE(s->worst, 1);
    EXPECT_LE(s->off, s->count / 10000) << "more than one in 10,000 not correctly rounded";
  }
}

TEST(Trig, ArcTangentIsCorrectlyRoundedBarRareTies) {
  Stray stray;
  platform::Random random(5);
  for (int i = 0; i < 200000; ++i) {
    // Both signs, magnitudes from 1e-6 to 1e6, so every octant and steep and flat rays come up.
    float y = std::pow(10.0f, random.range(-6, 6)) * (random.range(-1, 1) < 0 ? -1.0f : 1.0f);
    float x = std::pow(10.0f, random.range(-6, 6)) * (random.range(-1, 1) < 0 ? -1.0f : 1.0f);
    stray.add(Trig::atan2(y, x), std::atan2(static_cast<long double>(y), static_cast<long double>(x)));
  }
  EXPECT_LE(stray.worst, 1);
  EXPECT_LE(stray.off, stray.count / 10000);
}

TEST(Trig, SpecialValuesAsTheCLibraryGivesThem) {
  struct Case {
    float value, expected;
  };
  const Case sines[] = {{0.0f, 0.0f}, {-0.0f, -0.0f}, {kPi / 2, 1.0f}, {-kPi / 2, -1.0f}, {1e-30f, 1e-30f}};
  for (const Case& c : sines) EXPECT_EQ(bitsOf(Trig::sin(c.value)), bitsOf(c.expected)) << c.value;
  const Case cosines[] = {{0.0f, 1.0f}, {-0.0f, 1.0f}, {kPi, -1.0f}, {1e-30f, 1.0f}};
  for (const Case& c : cosines) EXPECT_EQ(bitsOf(Trig::cos(c.value)), bitsOf(c.expected)) << c.value;
  for (float bad : {kInf, -kInf, kNaN}) {
    EXPECT_TRUE(std::isnan(Trig::sin(bad)));
    EXPECT_TRUE(std::isnan(Trig::cos(bad)));
  }
}

// An angle read from a damaged file may be any float: its sine is still a sine (and no integer
// overflows on the way), odd and even as for small angles.
TEST(Trig, HugeAnglesStayOnTheCircle) {
  for (float x : {1048577.0f, 1e7f, 1e12f, 1e20f, 3.4e38f, std::numeric_limits<float>::max()}) {
    float s = Trig::sin(x), c = Trig::cos(x);
    EXPECT_LE(std::fabs(s), 1.0f) << x;
    EXPECT_LE(std::fabs(c), 1.0f) << x;
    EXPECT_NEAR(s * s + c * c, 1.0f, 1e-5f) << x;
    EXPECT_EQ(bitsOf(Trig::sin(-x)), bitsOf(-s)) << x;
    EXPECT_EQ(bitsOf(Trig::cos(-x)), bitsOf(c)) << x;
  }
  EXPECT_NEAR(Trig::sin(1e7f), std::sin(1e7), 1e-6);
}

TEST(Trig, ArcTangentEdgesAsTheCLibraryGivesThem) {
  const float cases[][2] = {{0.0f, 0.0f},   {-0.0f, 0.0f},  {0.0f, -0.0f},  {-0.0f, -0.0f}, {0.0f, -1.0f},
                            {-0.0f, -1.0f}, {1.0f, 0.0f},   {-1.0f, -0.0f}, {kInf, kInf},   {kInf, -kInf},
                            {-kInf, kInf},  {-kInf, -kInf}, {1.0f, kInf},   {1.0f, -kInf},  {-1.0f, -kInf},
                            {kInf, 1.0f},   {-kInf, -1.0f}, {1.0f, 1.0f},   {-1.0f, -1.0f}, {1e-40f, 1.0f}};
  for (const auto& c : cases)
    EXPECT_EQ(bitsOf(Trig::atan2(c[0], c[1])), bitsOf(std::atan2(c[0], c[1]))) << c[0] << ", " << c[1];
  EXPECT_TRUE(std::isnan(Trig::atan2(kNaN, 1.0f)));
  EXPECT_TRUE(std::isnan(Trig::atan2(1.0f, kNaN)));
}

TEST(Trig, OddAndEvenExactly) {
  platform::Random random(9);
  for (int i = 0; i < 10000; ++i) {
    float x = random.range(-20, 20);
    EXPECT_EQ(bitsOf(Trig::sin(-x)), bitsOf(-Trig::sin(x)));
    EXPECT_EQ(bitsOf(Trig::cos(-x)), bitsOf(Trig::cos(x)));
    float y = random.range(-20, 20);
    EXPECT_EQ(bitsOf(Trig::atan2(-y, x)), bitsOf(-Trig::atan2(y, x)));
  }
}

// The same bits wherever the game is built: this sum over fixed inputs was taken on x86-64 with
// g++ and in the browser build, and must not move.
TEST(Trig, SameBitsAsRecorded) {
  std::uint64_t sum = 0;
  platform::Random random(11);
  for (int i = 0; i < 100000; ++i) {
    float x = random.range(-10, 10), y = random.range(-10, 10);
    sum = sum * 31 + bitsOf(Trig::sin(x));
    sum = sum * 31 + bitsOf(Trig::cos(x));
    sum = sum * 31 + bitsOf(Trig::atan2(y, x));
  }
  EXPECT_EQ(sum, 9121360898679379337u);
}
