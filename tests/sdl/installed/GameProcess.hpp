#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.hpp"

/// The game (or any program) run as its own process, the way a player or a desktop starts it:
/// its input from a text, its output and errors kept in files to read afterwards.
class GameProcess {
 public:
  /// Environment changes over this process's own: a value sets a variable, nullopt removes it.
  using Environment = std::map<std::string, std::optional<std::string>>;

  GameProcess(const std::vector<std::string>& argv, const Environment& env = {}, const std::string& input = "");
  /// A process still running at the end is killed: a failed test leaves nothing behind.
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  /// Waits for the exit; past `patience` the process is killed and -1 returned. A signal's
  /// death is 128 + its number, as a shell reports it.
  int wait(std::chrono::seconds patience = std::chrono::seconds(120));
  bool running();
  void signal(int number);
  std::string out() const;
  std::string err() const;

 private:
  TempDir files_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};
