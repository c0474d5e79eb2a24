#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/Options.hpp"
#include "platform/files/FolderLock.hpp"

namespace platform {
class AudioDevice;
class Frontend;
class Game;
class Runner;
}  // namespace platform

namespace app {

/// One run of the game from its command line: builds the Game from the options, registers the
/// scenes, wires the log and the replay, and runs the loop pass by pass, so that a browser's
/// frame callback can drive it as well as a loop of our own. A bad replay ends the run with exit
/// code 2, a missing asset with 1.
class Session {
 public:
  Session(const Options& options, platform::Frontend& frontend, platform::AudioDevice& audio, std::ostream& out);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// Builds the game and loads the first scene; false when the run is already over.
  bool start();
  /// One pass of the loop; false once the run is over.
  bool pass();
  /// Ends the run (the recording and the screenshot are written) and gives the exit code.
  int finish();

  /// The game of this run, once started; for tools that look at it between passes.
  platform::Game* game() const { return game_.get(); }

 private:
  bool setUp();
  template <class Step>
  bool guarded(Step step);

  const Options& options_;
  platform::Frontend& frontend_;
  platform::AudioDevice& audio_;
  std::ostream& out_;
  std::ofstream logFile_;
  std::vector<platform::FolderLock> locks_;  // held as long as the run
  std::unique_ptr<platform::Game> game_;
  std::unique_ptr<platform::Runner> runner_;
  std::optional<int> exitCode_;  // set once the run has ended early
};

}  // namespace app
