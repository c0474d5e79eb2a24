#pragma once

#include <string>

#include "platform/scene/Behaviour.hpp"

namespace platform {
class SoundPlayer;
}

namespace sound {

/// The one place the game makes sound. Every cue but PlayEndOfGame stays silent unless the
/// "Sound" preference is exactly "On", read afresh at each call. A carom's cues also buzz the
/// phone, under the same setting.
class AudioManager : public platform::Behaviour {
 public:
  std::string CueHit;
  std::string BallHit;
  std::string NoWin;
  std::string SimpleWin;
  std::string BonusWin;
  std::string ExtraBonusWin;
  std::string Tic;
  std::string Silence;
  std::string EndOfGame;

  /// Finds the sound player on its own object; plays nothing.
  void onCreate() override;

  void PlayCueHit();
  void PlayBallsHit();
  void PlayFailSound();
  void PlaySimpleWin();
  void PlayBonusWin();
  void PlayExtraBonusWin();
  void PlayTic();
  /// No object of the game calls it.
  void PlaySilence();
  /// The end of the campaign sounds even with the sound off, over nothing else.
  void PlayEndOfGame();

 private:
  /// Plays the clip if the sound is on; says whether it was.
  bool gated(const std::string& clip, const char* cue);
  platform::SoundPlayer& player();
  platform::SoundPlayer* player_ = nullptr;
};

}  // namespace sound
