#include "TableFixture.hpp"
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
