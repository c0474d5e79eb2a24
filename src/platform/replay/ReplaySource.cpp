#include "platform/replay/ReplaySource.hpp"

#include <fstream>
#include <sstream>

namespace platform {

ReplaySource ReplaySource::fromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ReplayError(file.string() + ": cannot read the replay file");
  std::ostringstream text;
  text << in.rdbuf();
  return fromText(text.str(), file.string());
}

ReplaySource ReplaySource::fromText(const std::string& text, std::string name) {
  std::istringstream in(text);
  ReplaySource source;
  source.name_ = std::move(name);
  source.stream_ = &in;
  source.checkHeader();
  std::string line;
  while (source.readLine(line))
    if (auto c = source.parseLine(line)) source.ready_.push_back(*c);
  source.stream_ = nullptr;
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
  if (!stream_ || !std::getline(*stream_, line)) return false;
  ++line_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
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
  return c;
}

std::optional<ReplayCommand> ReplaySource::next() {
  if (!ready_.empty()) {
    ReplayCommand c = ready_.front();
    ready_.pop_front();
    return c;
  }
  std::string line;
  while (readLine(line))
    if (auto c = parseLine(line)) return c;
  return std::nullopt;
}

}  // namespace platform
