#pragma once

#include <memory>

#include "BenchFolder.hpp"
#include "platform/scene/AudioDevice.hpp"

namespace platform {
class Game;
class SdlFrontend;
}  // namespace platform

namespace bench {

/// "GameScene" in Campaign in a real SDL window, as the player has it, with the sound off at the
/// device: the frontend, the game and a folder of its own for prefs, saves and the stand-in
/// catalogue. SDL's video driver and renderer are whatever the environment asks for.
class WindowedTable {
 public:
  WindowedTable(int width, int height);
  ~WindowedTable();
  WindowedTable(const WindowedTable&) = delete;
  WindowedTable& operator=(const WindowedTable&) = delete;

  /// One turn of the game's loop: events, a frame of 1/60 s, drawing and presenting it.
  void frame();
  platform::Game& game() { return *game_; }
  platform::SdlFrontend& frontend() { return *frontend_; }

 private:
  BenchFolder folder_;
  platform::SilentAudio audio_;
  std::unique_ptr<platform::SdlFrontend> frontend_;
  std::unique_ptr<platform::Game> game_;
};

}  // namespace bench
