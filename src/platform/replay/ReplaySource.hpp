#pragma once

#include <cstddef>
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
  /// An hour of a pointer moving every frame takes 10 MB; no replay file is read past this.
  static constexpr std::size_t kMaxFileSize = 64 << 20;
  static constexpr double kDefaultDt = 1.0 / 60.0;
  /// The longest command with its comment takes a few dozen characters.
  static constexpr std::size_t kMaxLineLength = 4096;

  /// Throws ReplayError for an unreadable or malformed file, one that is not a regular file (a
  /// pipe is never waited on) or one larger than kMaxFileSize.
  static ReplaySource fromFile(const std::filesystem::path& file);
  /// Reads and checks the header at once; the rest as the game goes.
  static ReplaySource fromStream(std::istream& in, std::string name);
  static ReplaySource fromText(std::string text, std::string name = "replay");

  /// The next command, or nullopt at the end. Throws ReplayError on a bad streamed line.
  std::optional<ReplayCommand> next();
  /// The file's name as messages give it, or "stdin".
  const std::string& name() const { return name_; }

 private:
  ReplaySource() = default;
  bool readLine(std::string& line);
  std::optional<ReplayCommand> parseLine(const std::string& line);
  void checkHeader();

  std::string name_;
  std::istream* stream_ = nullptr;
  std::string text_;  // the whole replay, when it is not streamed
  std::size_t at_ = 0;
  int line_ = 0;
  double dt_ = kDefaultDt;
};

}  // namespace platform
