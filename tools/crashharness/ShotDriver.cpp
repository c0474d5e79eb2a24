/*
 * Drives the game by writing replay commands to it and reading its output line by line. Lines that
 * are not state replies go through take(), which keeps them for countSince() and notes each
 * rating. shoot() clears the rating flag, and untilRated() or untilSettled() then waits for it to
 * be set again.
 */
#include "ShotDriver.hpp"

#include <algorithm>

#include "SaveFiles.hpp"
#include "table/TableTuning.hpp"

namespace crashharness {

namespace {

constexpr auto kPatience = std::chrono::seconds(60);
constexpr const char* kRated = "Balls are stopped";
// The power slider and the arrow to the next level, in world coordinates of the table scene.
constexpr float kSliderX = 6.6f, kSliderY = 0.7f;
constexpr float kArrowX = -1.75f, kArrowY = 3.75f;

std::string at(float x, float y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; }

}  // namespace

nlohmann::json ShotDriver::state() {
  game_.send("state\n");
  return waitForState();
}

nlohmann::json ShotDriver::waitForState() {
  // One deadline covers the whole wait, so a game that keeps logging without answering still times
  // out.
  auto deadline = GameProcess::Clock::now() + kPatience;
  while (auto line = game_.readLine(deadline)) {
    if (line->rfind("@state ", 0) == 0) return nlohmann::json::parse(line->substr(7));
    take(*line);
  }
  throw HarnessFailure("the game gave no state within a minute");
}

void ShotDriver::take(const std::string& line) {
  if (line == kRated) {
    ++rated_;
    ratedSinceShot_ = true;
  }
  seen_.push_back(line);
}

void ShotDriver::shoot() {
  using table::TableTuning;
  std::uniform_real_distribution<float> x(TableTuning::left() + 0.3f, TableTuning::right() - 0.3f);
  std::uniform_real_distribution<float> y(TableTuning::bottom() + 0.3f, TableTuning::top() - 0.3f);
  std::uniform_real_distribution<float> pull(-0.45f, 1.2f);  // from a full stroke to a gentle one
  // Separate draws fix their order, so the same seed gives the same shots; as arguments of one
  // call their order would be unspecified.
  float ax = x(random_), ay = y(random_), power = pull(random_);
  // Must be cleared before the commands go out, or the previous shot's rating would pass for this
  // one's.
  ratedSinceShot_ = false;
  game_.send("press " + at(ax, ay) + "move " + at(ax, ay) + "release " + at(ax, ay) + "press " +
             at(kSliderX, kSliderY) + "move " + at(kSliderX, power) + "release " + at(kSliderX, power) +
             "frames 600\nstate\n");
}

void ShotDriver::untilRated() {
  if (!readUntil(GameProcess::Clock::now() + kPatience, true))
    throw HarnessFailure("a shot was not rated within a minute");
}

// Returns true at once if the shot was already rated and stopAtRating is set; without it, returns
// false when no more lines come. State replies read here are dropped.
bool ShotDriver::readUntil(GameProcess::Clock::time_point deadline, bool stopAtRating) {
  while (!(stopAtRating && ratedSinceShot_)) {
    auto line = game_.readLine(deadline);
    if (!line) return false;
    if (line->rfind("@state ", 0) != 0) take(*line);
  }
  return true;
}

nlohmann::json ShotDriver::untilSettled() {
  for (int tries = 0; tries < 10; ++tries) {
    nlohmann::json s = waitForState();
    if (ratedSinceShot_) return s;
    // Asks for another state along with the frames, so the next pass has a reply to wait for.
    game_.send("frames 300\nstate\n");
  }
  throw HarnessFailure("a shot was still rolling after 3600 frames");
}

void ShotDriver::nextLevel() { game_.send("press " + at(kArrowX, kArrowY) + "release " + at(kArrowX, kArrowY)); }

// Forgets all the lines seen, not just the matching ones, so a second call for another text starts
// from nothing.
int ShotDriver::countSince(const std::string& text) {
  int n = static_cast<int>(std::count_if(seen_.begin(), seen_.end(),
                                         [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  seen_.clear();
  return n;
}

}  // namespace crashharness
