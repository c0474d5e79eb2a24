/*
 * Turns one line of text into a checked command: the comment is cut off, the rest is split into
 * words, the first word is looked up in a table, and the values are read and held to their limits.
 * A command is returned only when every step succeeds.
 */
#include "platform/replay/ReplayCommand.hpp"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "platform/base/FloatText.hpp"

namespace platform {

namespace {

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word must be the number, so "5x" fails. A leading plus is stepped over because
// from_chars does not take one, and the finite check is needed because it does take "inf" and
// "nan".
bool number(const std::string& w, double& out) {
  const char* b = w.data();
  const char* e = b + w.size();
  if (b != e && *b == '+') ++b;
#if defined(__cpp_lib_to_chars)
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && std::isfinite(out);
#else
  // The browser build's standard library reads no floating point here; the C library does.
  std::optional<double> read = FloatText::parseDouble(std::string_view(b, static_cast<std::size_t>(e - b)));
  if (read) out = *read;
  return read && std::isfinite(out);
#endif
}

// Reading into an unsigned type refuses a minus sign, and a value past 64 bits comes back as an
// error instead of wrapping.
bool whole(const std::string& w, std::uint64_t& out) {
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return ec == std::errc() && p == w.data() + w.size();
}

struct Shape {
  ReplayCommand::Kind kind;
  int args;  // 0, 1 or 2
};

const std::map<std::string, Shape, std::less<>>& shapes() {
  using K = ReplayCommand::Kind;
  static const std::map<std::string, Shape, std::less<>> table{
      {"seed", {K::Seed, 1}},   {"dt", {K::Dt, 1}},     {"frames", {K::Frames, 1}},   {"wait", {K::Wait, 1}},
      {"press", {K::Press, 2}}, {"move", {K::Move, 2}}, {"release", {K::Release, 2}}, {"back", {K::Back, 0}},
      {"state", {K::State, 0}}, {"quit", {K::Quit, 0}}};
  return table;
}

}  // namespace

std::optional<ReplayCommand> ReplayCommand::parse(std::string_view text, int line, std::string& error) {
  // Cleared first, so that an empty result with an empty error means a blank line.
  error.clear();
  if (auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
  auto w = words(text);
  if (w.empty()) return std::nullopt;
  auto it = shapes().find(w[0]);
  if (it == shapes().end()) {
    error = "unknown command \"" + w[0] + "\"";
    return std::nullopt;
  }
  ReplayCommand c;
  c.kind = it->second.kind;
  c.line = line;
  // The command word itself is not counted. This check also makes the reads of w[1] and w[2] below
  // safe: "press 3" stops here.
  if (static_cast<int>(w.size()) - 1 != it->second.args) {
    error = "\"" + w[0] + "\" takes " + std::to_string(it->second.args) + " argument(s)";
    return std::nullopt;
  }
  bool ok = true;
  const char* range = nullptr;  // what a value out of range must keep to
  // Called only after the values have been read, through the && before it, so range stays null for
  // a word that is no number and the message then names no limits.
  auto within = [&](bool inRange, const char* what) {
    if (ok && !inRange) range = what;
    return inRange;
  };
  switch (c.kind) {
    case Kind::Seed:
      ok = whole(w[1], c.count);
      break;
    case Kind::Frames:
      ok = whole(w[1], c.count) && within(c.count <= kMaxFrames, "at most 86400000 frames, a day at 1000 a second");
      break;
    case Kind::Dt:
      ok = number(w[1], c.x) && within(c.x >= kMinDt && c.x <= 10, "from 0.000001 to 10 seconds");
      break;
    case Kind::Wait:
      ok = number(w[1], c.x) && within(c.x >= 0 && c.x <= kMaxWait, "from 0 to 86400 seconds, a day");
      break;
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
      // The limit applies to the size of each coordinate: -1000000 passes, -1000001 does not.
      ok = number(w[1], c.x) && number(w[2], c.y) &&
           within(std::fabs(c.x) <= kMaxCoordinate && std::fabs(c.y) <= kMaxCoordinate,
                  "within 1000000 of the middle of the world, in each direction");
      break;
    // The kinds without values have nothing left to check.
    default:
      break;
  }
  if (!ok) {
    error = "bad value for \"" + w[0] + "\"" + (range ? std::string(": ") + range : std::string());
    return std::nullopt;
  }
  return c;
}

}  // namespace platform
