#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "TempDir.hpp"
#include "platform/sdl/SdlAudio.hpp"

namespace {

// Two seconds of 16-bit stereo silence: long enough to still be playing when it is looked at.
void writeSilence(const std::filesystem::path& file) {
  const std::uint32_t rate = 44100, channels = 2, bytes = rate * channels * 2 * 2;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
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
  out << std::string(bytes, '\0');
}

/// Sets an environment variable for as long as it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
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
  const char* name_;
  std::optional<std::string> old_;
};

class SdlAudioTest : public ::testing::Test {
 protected:
  SdlAudioTest() { writeSilence(dir / "sounds" / "hit.wav"); }
  TempDir dir;
};

TEST_F(SdlAudioTest, ClipsOverlapAtTheirVolumeAndStopTogether) {
  platform::SdlAudio audio(dir.path());
  ASSERT_TRUE(audio.open());
  audio.play("hit", 0.5f);
  audio.play("hit", 2.0f);  // more than full is full
  ASSERT_EQ(Mix_Playing(-1), 2);
  int volumes = 0;
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
    if (Mix_Playing(channel)) volumes += Mix_Volume(channel, -1);
  EXPECT_EQ(volumes, MIX_MAX_VOLUME / 2 + MIX_MAX_VOLUME);
  audio.stopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, MutedWhatSoundsHoldsAndNothingNewStarts) {
  platform::SdlAudio audio(dir.path());
  ASSERT_TRUE(audio.open());
  audio.play("hit", 1);
  // SDL_mixer marks a held channel with the tick count, and a count of 0 reads as not held.
  while (SDL_GetTicks64() == 0) SDL_Delay(1);
  audio.setMuted(true);
  EXPECT_EQ(Mix_Paused(-1), 1);
  audio.play("hit", 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio.setMuted(true);  // told twice, still one pause to undo
  audio.setMuted(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(Mix_Playing(-1), 1);  // the first clip goes on from where it held
  audio.play("hit", 1);
  EXPECT_EQ(Mix_Playing(-1), 2);
  audio.stopAll();
}

TEST_F(SdlAudioTest, ABrokenClipIsReportedOnceAndStaysSilent) {
  platform::SdlAudio audio(dir.path());
  ASSERT_TRUE(audio.open());
  dir.write("sounds/broken.wav", "not a wave");
  ::testing::internal::CaptureStderr();
  for (const char* clip : {"missing", "broken", "missing", "broken"}) audio.play(clip, 1);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Mix_Playing(-1), 0);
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
  EXPECT_FALSE(audio.open());
  EXPECT_EQ(err.rfind("carom: no audio device (", 0), 0u) << err;
  EXPECT_NE(err.find("); playing without sound\n"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
