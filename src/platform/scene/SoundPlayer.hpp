#pragma once

#include <string>
#include <string_view>

namespace platform {

class Game;

/// The sound player of one object: one-shot clips mixed over what is already sounding.
class SoundPlayer {
 public:
  explicit SoundPlayer(Game& game) : game_(game) {}

  /// Plays the clip (sounds/NAME.wav) once. The cue names what the game meant by it; the test
  /// harness prints it as "@sound CUE".
  void playOneShot(const std::string& clip, float volumeScale, std::string_view cue);
  /// Stops every clip that is sounding.
  void stop();

 private:
  Game& game_;
};

}  // namespace platform
