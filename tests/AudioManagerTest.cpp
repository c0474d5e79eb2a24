#include "TableFixture.hpp"
#include "platform/scene/Haptics.hpp"
#include "sound/AudioManager.hpp"

namespace {
using Sound = TableFixture;
}

TEST_F(Sound, GatedCuesSoundOnlyWhenTheSettingIsExactlyOn) {
  open("Practice");
  auto& a = *object("AudioManager").behaviour<sound::AudioManager>();
  for (const char* setting : {"Off", "on", "ON", ""}) {
    game->prefs().setString("Sound", setting);
    audio.clear();
    a.PlayCueHit();
    a.PlayBallsHit();
    a.PlayFailSound();
    a.PlaySimpleWin();
    a.PlayBonusWin();
    a.PlayExtraBonusWin();
    a.PlayTic();
    a.PlaySilence();
    EXPECT_TRUE(audio.events().empty()) << '"' << setting << '"';
    a.PlayEndOfGame();  // the end of the campaign always sounds, over nothing else
    EXPECT_EQ(cues(), (std::vector<std::string>{"(stop)", "endofgame"})) << '"' << setting << '"';
  }
  game->prefs().setString("Sound", "On");
  audio.clear();
  a.PlayBallsHit();
  a.PlayBallsHit();  // quick cues overlap: both sound
  a.PlaySimpleWin();
  game->prefs().setString("Sound", "Off");  // a change acts from the next cue
  a.PlayTic();
  EXPECT_EQ(cues(), (std::vector<std::string>{"ballhit", "ballhit", "simplewin"}));
}

namespace {
/// The phone's motor, as a list of what it was asked to do.
struct RecordingHaptics : platform::Haptics {
  std::vector<std::vector<int>> buzzes;
  void buzz(std::initializer_list<int> pattern) override { buzzes.emplace_back(pattern); }
};
}  // namespace

TEST_F(Sound, ACaromBuzzesThePhoneOnceAndOneWithStarsTwiceButNotWithTheSoundOff) {
  open("Practice");
  RecordingHaptics motor;
  game->setHaptics(motor);
  auto& a = *object("AudioManager").behaviour<sound::AudioManager>();
  game->prefs().setString("Sound", "On");
  a.PlayCueHit();
  a.PlayBallsHit();
  a.PlayFailSound();
  a.PlayTic();
  EXPECT_TRUE(motor.buzzes.empty());  // only a carom is felt
  a.PlaySimpleWin();
  a.PlayBonusWin();
  a.PlayExtraBonusWin();
  EXPECT_EQ(motor.buzzes, (std::vector<std::vector<int>>{{30}, {30, 70, 50}, {30, 70, 50}}));
  motor.buzzes.clear();
  game->prefs().setString("Sound", "Off");
  a.PlaySimpleWin();
  a.PlayBonusWin();
  a.PlayExtraBonusWin();
  EXPECT_TRUE(motor.buzzes.empty());
}
