#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/replay/ReplayDriver.hpp"
#include "platform/replay/ReplayRecorder.hpp"
#include "platform/replay/ReplaySource.hpp"

namespace platform {

class Frontend;
class Game;

/// How one run of the game goes: the first scene, where input comes from, what is written.
struct RunOptions {
  std::string firstScene;
  std::optional<ReplaySource> replay;
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> screenshot;
  /// Print the "@scene", "@sound", "@quit" and "@state" lines.
  bool harness = false;
  std::uint64_t seed = 1;
};

/// The outer loop: takes a frame of input (replay or player), runs it, draws it, until the game
/// quits, the window closes, a replay says "quit" or, headless, the replay ends (in a window the
/// player takes over where a replay without "quit" runs out). While the player is away from the
/// window (Frontend::paused) live play stands still; a replay never does.
///
/// `run` is the whole loop. Where the loop cannot own the thread (a browser calls back once per
/// displayed frame), the same loop goes pass by pass: `start`, `pass` until it returns false,
/// `finish`.
class Runner {
 public:
  Runner(Game& game, Frontend& frontend, std::ostream& out);
  /// Returns the process exit code.
  int run(RunOptions options);

  /// Loads the first scene. A bad replay file has thrown before this, on opening.
  void start(RunOptions options);
  /// One pass of the loop: a frame, or a pause while the player is away. False once the loop is
  /// over; a bad streamed replay line throws ReplayError.
  bool pass();
  /// Writes the recording and the screenshot; returns the process exit code.
  int finish();

 private:
  void say(const std::string& line);
  /// The frontend's screen as the scenes see it now: size, pixel ratio, safe area.
  void screen();
  /// Idles through one pass of the loop instead of a frame when live play is paused.
  bool standsStill(bool replaying);

  Game& game_;
  Frontend& frontend_;
  std::ostream& out_;
  bool harness_ = false;
  RunOptions options_;
  std::optional<ReplayDriver> driver_;
  std::optional<ReplayRecorder> recorder_;
  int drawn_ = 0;
};

}  // namespace platform
