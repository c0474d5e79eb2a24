#pragma once

#include <deque>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>

#include "platform/replay/ReplayCommand.hpp"

namespace platform {

/// A bad replay: names the file and line.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The commands of a replay, from a file read and checked whole before the game starts, or from
/// a stream (stdin) read one line at a time as the game asks for it.
class ReplaySource {
 public:
  /// Throws ReplayError for an unreadable or malformed file.
  static ReplaySource fromFile(const std::filesystem::path& file);
  /// Reads and checks the header at once; the rest as the game goes.
  static ReplaySource fromStream(std::istream& in, std::string name);
  static ReplaySource fromText(const std::string& text, std::string name = "replay");

  /// The next command, or nullopt at the end. Throws ReplayError on a bad streamed line.
  std::optional<ReplayCommand> next();

 private:
  ReplaySource() = default;
  bool readLine(std::string& line);
  std::optional<ReplayCommand> parseLine(const std::string& line);
  void checkHeader();

  std::string name_;
  std::istream* stream_ = nullptr;
  std::deque<ReplayCommand> ready_;
  int line_ = 0;
};

}  // namespace platform
