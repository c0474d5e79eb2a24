#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The developer log: plain lines, no levels, no time stamps. Lines go to a sink (stdout, a file,
/// nowhere) and, when capture is on, are also kept for tests to read.
class Log {
 public:
  using Sink = std::function<void(std::string_view)>;

  void line(std::string_view text);
  /// Whether a line goes anywhere: a caller that builds a line from numbers during play asks
  /// first, so a player's game (where nothing reads the log) spends no time or memory on it.
  bool reading() const { return sink_ || capture_; }
  void setSink(Sink sink) { sink_ = std::move(sink); }
  void setCapture(bool on) { capture_ = on; }
  const std::vector<std::string>& captured() const { return captured_; }
  void clearCaptured() { captured_.clear(); }

 private:
  Sink sink_;
  bool capture_ = false;
  std::vector<std::string> captured_;
};

}  // namespace platform
