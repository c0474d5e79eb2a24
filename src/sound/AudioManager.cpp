/*
 * Each gated cue checks the sound preference, then plays its clip once through a player found on
 * the manager's own object and kept for later calls; the end-of-game cue skips the preference.
 */
#include "sound/AudioManager.hpp"

#include "platform/files/PrefsStore.hpp"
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

void AudioManager::gated(const std::string& clip, const char* cue) {
  // Read per call, so a changed setting counts from the next cue; a sound already playing is not
  // stopped here.
  if (prefs().getString(SoundPrefs::kSound) != SoundPrefs::kOn) return;
  player().playOneShot(clip, 1.0f, cue);
}

void AudioManager::PlayCueHit() { gated(CueHit, "PlayCueHit"); }
void AudioManager::PlayBallsHit() { gated(BallHit, "PlayBallsHit"); }
void AudioManager::PlayFailSound() { gated(NoWin, "PlayFailSound"); }
void AudioManager::PlaySimpleWin() { gated(SimpleWin, "PlaySimpleWin"); }
void AudioManager::PlayBonusWin() { gated(BonusWin, "PlayBonusWin"); }
void AudioManager::PlayExtraBonusWin() { gated(ExtraBonusWin, "PlayExtraBonusWin"); }
void AudioManager::PlayTic() { gated(Tic, "PlayTic"); }
void AudioManager::PlaySilence() { gated(Silence, "PlaySilence"); }

void AudioManager::PlayEndOfGame() {
  // The stop comes first: after the clip has started it would silence the ending too.
  player().stop();
  player().playOneShot(EndOfGame, 1.0f, "PlayEndOfGame");
}

}  // namespace sound
