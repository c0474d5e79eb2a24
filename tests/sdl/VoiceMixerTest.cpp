/*
 * Drives the mixer buffer by buffer with no sound device: clips are started at a volume, and mix
 * writes their sum into the buffer it is given. The list from volumes() shows which voices are
 * still taken, which is how the tests see a voice come free.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "platform/sdl/VoiceMixer.hpp"

namespace {

using platform::VoiceMixer;
using Samples = std::vector<std::int16_t>;

Samples mixed(VoiceMixer& mixer, std::size_t size) {
  Samples out(size, 1234);  // whatever the device left there must not show through
  mixer.mix(out);
  return out;
}

struct TwoVoices {
  const char* name;
  std::int16_t a, b;
  float volumeA, volumeB;
  std::int16_t expected;
};

class VoicesTogether : public ::testing::TestWithParam<TwoVoices> {};

TEST_P(VoicesTogether, AddAtTheirVolumesAndCutAtTheSixteenBitRange) {
  const TwoVoices& c = GetParam();
  Samples a(4, c.a), b(4, c.b);
  VoiceMixer mixer;
  ASSERT_TRUE(mixer.start(a, c.volumeA));
  ASSERT_TRUE(mixer.start(b, c.volumeB));
  EXPECT_EQ(mixed(mixer, 4), Samples(4, c.expected));
}

// VolumesScale gives 10000 * 0.5 + 10000 * 0.25 = 7500, and LoudHitsSaturate would reach 40000 and
// is cut to 32767. A volume of 2 counts as 1, and -1 and NAN count as 0.
INSTANTIATE_TEST_SUITE_P(Mixes, VoicesTogether,
                         ::testing::Values(TwoVoices{"Add", 1000, -3000, 1, 1, -2000},
                                           TwoVoices{"LoudHitsSaturate", 20000, 20000, 1, 1, 32767},
                                           TwoVoices{"OnBothSides", -20000, -20000, 1, 1, -32768},
                                           TwoVoices{"CancelWithoutWrapping", 32767, -32768, 1, 1, -1},
                                           TwoVoices{"VolumesScale", 10000, 10000, 0.5f, 0.25f, 7500},
                                           TwoVoices{"VolumesHeldToZeroToOne", 1000, 1000, 2.0f, -1.0f, 1000},
                                           TwoVoices{"NonsenseIsSilent", 1000, 1000, NAN, 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceMixer, AClipGoesOnAcrossBuffersAndItsVoiceFreesAtItsEnd) {
  // The values 1 to 1500 are all different, so a sample skipped or repeated where the buffers meet
  // would show.
  Samples ramp(1500);
  std::iota(ramp.begin(), ramp.end(), std::int16_t{1});
  VoiceMixer mixer;
  ASSERT_TRUE(mixer.start(ramp, 1));
  // The two initializers run in order, so first holds samples 1 to 1000 and rest the last 500
  // followed by silence.
  Samples first = mixed(mixer, 1000), rest = mixed(mixer, 1000);
  EXPECT_EQ(first, Samples(ramp.begin(), ramp.begin() + 1000));
  EXPECT_EQ(Samples(rest.begin(), rest.begin() + 500), Samples(ramp.begin() + 1000, ramp.end()));
  EXPECT_EQ(Samples(rest.begin() + 500, rest.end()), Samples(500, 0));
  EXPECT_TRUE(mixer.volumes().empty());
}

TEST(VoiceMixer, TheThirtyThirdClipIsDroppedAndStopFreesEveryVoice) {
  // Nothing is mixed before stop, so no voice can come free by reaching its clip's end.
  Samples clip(8, 100);
  VoiceMixer mixer;
  for (std::size_t i = 0; i < VoiceMixer::kVoices; ++i) ASSERT_TRUE(mixer.start(clip, 0.5f)) << i;
  EXPECT_FALSE(mixer.start(clip, 1));
  EXPECT_EQ(mixer.volumes(), std::vector<float>(VoiceMixer::kVoices, 0.5f));  // the full one never started
  mixer.stop();
  EXPECT_TRUE(mixer.volumes().empty());
  EXPECT_EQ(mixed(mixer, 8), Samples(8, 0));
  EXPECT_TRUE(mixer.start(clip, 1));
}

TEST(VoiceMixer, AnEmptyClipTakesNoVoice) {
  VoiceMixer mixer;
  EXPECT_FALSE(mixer.start({}, 1));
  EXPECT_TRUE(mixer.volumes().empty());
}

}  // namespace
