/*
 * Checks which clips the sound player has sounding and how loud, how muting holds them, and what
 * happens when a clip or the device cannot be used. The fixture writes a long silent clip, so
 * tests can count sounding clips before they run out. One test sends the device's output to a file
 * and compares the samples. The failure tests capture stderr and count its lines, so any extra
 * message from the player breaks them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "platform/sdl/SdlAudio.hpp"

namespace {

// A 16-bit 44100 Hz WAV of `samples`, interleaved when there are two channels.
void writeWav(const std::filesystem::path& file, std::uint16_t channels, const std::vector<std::int16_t>& samples) {
  const std::uint32_t rate = 44100, bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36. A mono clip of 256 samples gives 36 + 512 = 548.
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(channels);
  u32(rate);
  u32(rate * channels * 2);
  u16(channels * 2);
  u16(16);
  out << "data";
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Two seconds of stereo silence: long enough to still be playing when it is looked at.
void writeSilence(const std::filesystem::path& file) { writeWav(file, 2, std::vector<std::int16_t>(44100 * 2 * 2)); }

/// Sets an environment variable for as long as it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name has to outlive this object; the tests pass literals.
  const char* name_;
  // Empty when the variable was not set, so the destructor removes it again instead of leaving it
  // set to an empty string.
  std::optional<std::string> old_;
};

class SdlAudioTest : public ::testing::Test {
 protected:
  SdlAudioTest() { writeSilence(dir / "sounds" / "hit.wav"); }
  TempDir dir;
};

std::vector<float> sorted(std::vector<float> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(SdlAudioTest, ClipsOverlapAtTheirVolumeAndStopTogether) {
  platform::SdlAudio audio(dir.path());
  ASSERT_TRUE(audio.open());
  audio.play("hit", 0.5f);
  audio.play("hit", 2.0f);  // more than full is full
  EXPECT_EQ(sorted(audio.soundingVolumes()), (std::vector<float>{0.5f, 1.0f}));
  audio.stopAll();
  EXPECT_TRUE(audio.soundingVolumes().empty());
}

TEST_F(SdlAudioTest, MutedWhatSoundsHoldsAndNothingNewStarts) {
  platform::SdlAudio audio(dir.path());
  ASSERT_TRUE(audio.open());
  EXPECT_EQ(SDL_GetAudioDeviceStatus(audio.device()), SDL_AUDIO_PLAYING);
  audio.play("hit", 1);
  audio.setMuted(true);
  EXPECT_EQ(SDL_GetAudioDeviceStatus(audio.device()), SDL_AUDIO_PAUSED);
  // Started while muted, this clip is dropped, not queued: the count is still 1 after the sound
  // comes back.
  audio.play("hit", 1);
  EXPECT_EQ(audio.soundingVolumes().size(), 1u);
  audio.setMuted(true);  // told twice, still one pause to undo
  audio.setMuted(false);
  EXPECT_EQ(SDL_GetAudioDeviceStatus(audio.device()), SDL_AUDIO_PLAYING);
  EXPECT_EQ(audio.soundingVolumes().size(), 1u);  // the first clip goes on from where it held
  audio.play("hit", 1);
  EXPECT_EQ(audio.soundingVolumes().size(), 2u);
  audio.stopAll();
}

// SDL's disk driver writes what the device is handed to a file, so the sound itself can be read.
TEST_F(SdlAudioTest, AMonoClipSoundsOnBothChannelsAtItsVolume) {
  std::vector<std::int16_t> ramp(256);
  // Values run from 100 to 25600, which fits 16 bits. None is zero, even at half volume, so the
  // clip can be told apart from the silence around it.
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::int16_t>((i + 1) * 100);
  writeWav(dir / "sounds/ramp.wav", 1, ramp);
  std::string raw = (dir / "device.raw").string();
  {
    // Both variables have to be set before the device is opened. Declared before the player, they
    // are also restored after it is destroyed.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", raw.c_str());
    platform::SdlAudio audio(dir.path());
    ASSERT_TRUE(audio.open());
    audio.play("ramp", 0.5f);
    for (int tries = 0; tries < 1000 && !audio.soundingVolumes().empty(); ++tries) SDL_Delay(10);
    ASSERT_TRUE(audio.soundingVolumes().empty()) << "the device never took the clip";
  }  // closing the device writes out the last buffer
  std::ifstream in(raw, std::ios::binary);
  std::vector<std::int16_t> frame(2), left, right;
  // Four bytes are one stereo frame of 16-bit samples. Skipping the all-zero frames leaves just
  // the clip, so its length can be compared exactly.
  while (in.read(reinterpret_cast<char*>(frame.data()), 4))
    if (frame[0] != 0 || frame[1] != 0) left.push_back(frame[0]), right.push_back(frame[1]);
  ASSERT_EQ(left.size(), ramp.size());
  EXPECT_EQ(left, right);
  for (std::size_t i = 0; i < ramp.size(); ++i) EXPECT_NEAR(left[i], ramp[i] / 2, 2) << i;
}

TEST_F(SdlAudioTest, ABrokenClipIsReportedOnceAndStaysSilent) {
  platform::SdlAudio audio(dir.path());
  ASSERT_TRUE(audio.open());
  dir.write("sounds/broken.wav", "not a wave");
  ::testing::internal::CaptureStderr();
  // The names alternate so that remembering just the last failed clip would not be enough: four
  // plays may print only two lines.
  for (const char* clip : {"missing", "broken", "missing", "broken"}) audio.play(clip, 1);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(audio.soundingVolumes().empty());
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_EQ(err.rfind("carom: cannot play ", 0), 0u) << err;
  EXPECT_NE(err.find("missing.wav"), std::string::npos) << err;
}

TEST_F(SdlAudioTest, WithoutADeviceTheGameWarnsAndPlaysOnSilently) {
  ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
  ::testing::internal::CaptureStderr();
  platform::SdlAudio audio(dir.path());
  audio.play("hit", 1);
  audio.stopAll();
  std::string err = ::testing::internal::GetCapturedStderr();
  // Called after the capture has ended, so the single warning checked below has to come without an
  // explicit open().
  EXPECT_FALSE(audio.open());
  EXPECT_EQ(err.rfind("carom: no audio device (", 0), 0u) << err;
  EXPECT_NE(err.find("); playing without sound\n"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
