#include "platform/replay/ReplaySource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/files/RegularFile.hpp"

namespace platform {

ReplaySource ReplaySource::fromFile(const std::filesystem::path& file) {
  IoError error;
  auto text = RegularFile::read(file, kMaxFileSize, &error);
  if (!text) throw ReplayError(file.string() + ": cannot read the replay file (" + error.message + ")");
  return fromText(std::move(*text), file.string());
}

ReplaySource ReplaySource::fromText(std::string text, std::string name) {
  ReplaySource source;
  source.name_ = std::move(name);
  source.text_ = std::move(text);
  source.checkHeader();
  // Every line is checked before the game starts, then parsed again as it is played: a replay
  // holds no more than its own text, however many commands it has.
  std::size_t firstCommand = source.at_;
  std::string line;
  while (source.readLine(line)) source.parseLine(line);
  source.at_ = firstCommand;
  source.line_ = 1;
  source.dt_ = kDefaultDt;
  return source;
}

ReplaySource ReplaySource::fromStream(std::istream& in, std::string name) {
  ReplaySource source;
  source.name_ = std::move(name);
  source.stream_ = &in;
  source.checkHeader();
  return source;
}

bool ReplaySource::readLine(std::string& line) {
  line.clear();
  if (stream_) {
    // A driver may send anything down the pipe: a line is never held past its limit.
    int c = 0;
    while ((c = stream_->get()) != std::char_traits<char>::eof() && c != '\n')
      if (line.size() <= kMaxLineLength) line.push_back(static_cast<char>(c));
    if (c == std::char_traits<char>::eof() && line.empty()) return false;
  } else {
    if (at_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', at_);
    std::size_t length = (end == std::string::npos ? text_.size() : end) - at_;
    line.assign(text_, at_, std::min(length, kMaxLineLength + 1));
    at_ = end == std::string::npos ? text_.size() : end + 1;
  }
  ++line_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxLineLength)
    throw ReplayError(name_ + ":" + std::to_string(line_) + ": a line longer than " + std::to_string(kMaxLineLength) +
                      " characters");
  return true;
}

void ReplaySource::checkHeader() {
  std::string line;
  if (!readLine(line)) throw ReplayError(name_ + ":1: empty replay, expected \"carom-replay 1\"");
  if (line != ReplayCommand::kHeader) throw ReplayError(name_ + ":1: expected \"carom-replay 1\" as the first line");
}

std::optional<ReplayCommand> ReplaySource::parseLine(const std::string& line) {
  std::string error;
  auto c = ReplayCommand::parse(line, line_, error);
  if (!error.empty()) throw ReplayError(name_ + ":" + std::to_string(line_) + ": " + error);
  if (c && c->kind == ReplayCommand::Kind::Dt) dt_ = c->x;
  // The frames a wait takes depend on the frame length in force.
  if (c && c->kind == ReplayCommand::Kind::Wait && std::ceil(c->x / dt_) > ReplayCommand::kMaxFrames)
    throw ReplayError(name_ + ":" + std::to_string(line_) +
                      ": bad value for \"wait\": more than 86400000 frames of the dt in force");
  return c;
}

std::optional<ReplayCommand> ReplaySource::next() {
  std::string line;
  while (readLine(line))
    if (auto c = parseLine(line)) return c;
  return std::nullopt;
}

}  // namespace platform
