#include "sound/AudioManager.hpp"

#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SoundPlayer.hpp"
#include "sound/SoundPrefs.hpp"

namespace sound {

void AudioManager::onCreate() { player_ = gameObject().soundPlayer(); }

platform::SoundPlayer& AudioManager::player() {
  // A cue asked for by an object created before this one still finds the player.
  if (!player_) player_ = gameObject().soundPlayer();
  return *player_;
}

bool AudioManager::gated(const std::string& clip, const char* cue) {
  if (prefs().getString(SoundPrefs::kSound) != SoundPrefs::kOn) return false;
  player().playOneShot(clip, 1.0f, cue);
  return true;
}

void AudioManager::PlayCueHit() { gated(CueHit, "PlayCueHit"); }
void AudioManager::PlayBallsHit() { gated(BallHit, "PlayBallsHit"); }
void AudioManager::PlayFailSound() { gated(NoWin, "PlayFailSound"); }
// A carom is felt as one short buzz, one that scored stars as two; with the sound off, neither.
void AudioManager::PlaySimpleWin() {
  if (gated(SimpleWin, "PlaySimpleWin")) game().haptics().buzz({30});
}
void AudioManager::PlayBonusWin() {
  if (gated(BonusWin, "PlayBonusWin")) game().haptics().buzz({30, 70, 50});
}
void AudioManager::PlayExtraBonusWin() {
  if (gated(ExtraBonusWin, "PlayExtraBonusWin")) game().haptics().buzz({30, 70, 50});
}
void AudioManager::PlayTic() { gated(Tic, "PlayTic"); }
void AudioManager::PlaySilence() { gated(Silence, "PlaySilence"); }

void AudioManager::PlayEndOfGame() {
  player().stop();
  player().playOneShot(EndOfGame, 1.0f, "PlayEndOfGame");
}

}  // namespace sound
