#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crashharness {

/// One run of the game binary as a child process: commands go to its stdin, its stdout is read
/// line by line, its stderr goes to a file. The harness ends it with SIGKILL or lets it quit.
class GameProcess {
 public:
  using Clock = std::chrono::steady_clock;

  struct Launch {
    std::filesystem::path binary;
    std::vector<std::string> args;
    std::filesystem::path stderrFile;
    bool asNobody = false;    // root drops to uid and gid 65534 before the game starts
    long fileSizeLimit = -1;  // bytes; writes past it fail with EFBIG instead of killing
  };

  explicit GameProcess(const Launch& launch);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  /// A game that has quit or been killed takes no more input; that is not an error here.
  void send(std::string_view commands);
  /// The next line of stdout, or nullopt at its end or once the deadline has passed.
  std::optional<std::string> readLine(Clock::time_point deadline);
  /// SIGKILL, then reaps the child.
  void kill();
  /// Waits for the child to end by itself; its exit code, or -1 when a signal ended it.
  int wait();

 private:
  void reap(int& status);

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
  bool ended_ = false;
  int exitCode_ = -1;
};

}  // namespace crashharness
