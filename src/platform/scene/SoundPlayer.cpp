/*
 * Passes clips to the game's audio, then tells the game's onSound hook the cue if one is set.
 */
#include "platform/scene/SoundPlayer.hpp"

#include "platform/scene/Game.hpp"

namespace platform {

void SoundPlayer::playOneShot(const std::string& clip, float volumeScale, std::string_view cue) {
  game_.audio().play(clip, volumeScale);
  if (game_.onSound) game_.onSound(cue);
}

void SoundPlayer::stop() { game_.audio().stopAll(); }

}  // namespace platform
