/*
 * Uses the saved level and the completion flag to decide which per-level counts go into the score
 * and star texts; a missing or wrongly typed preference counts as level 0 or not complete.
 */
#include "Progress.hpp"

#include <algorithm>

#include "campaign/Stars.hpp"

namespace crashharness {

int Progress::lastLevel() const {
  auto it = prefs.find("LastLevel");
  return it != prefs.end() && it->is_number_integer() ? it->get<int>() : 0;
}

bool Progress::complete() const {
  auto it = prefs.find("GameComplete");
  return it != prefs.end() && it->is_string() && it->get<std::string>() == "YES";
}

std::string Progress::scoreText() const {
  // With LastLevel 5 the loop adds entries 1 to 4. The cap of 2401 keeps the index inside gamedata
  // however large the stored level is.
  int bound = complete() ? 401 : lastLevel(), score = 0;
  for (int i = 1; i < std::min(bound, 2401); ++i)
    score += campaign::Stars::pointsOf(gamedata[static_cast<std::size_t>(i)]);
  return "Score " + std::to_string(score);
}

std::string Progress::starsText() const {
  int bound = complete() ? 401 : lastLevel(), stars = 0;
  for (int i = 1; i < std::min(bound, 2401); ++i)
    stars += campaign::Stars::starsCountedOf(gamedata[static_cast<std::size_t>(i)]);
  return std::to_string(stars);
}

}  // namespace crashharness
