#include "campaign/Stars.hpp"

namespace campaign {

namespace {
// A level counts what its latest shot earned.
constexpr auto kPoints = table::ShotRating::kPoints;

bool isStarCount(int stars) { return stars >= 0 && stars <= Stars::kMost; }
}  // namespace

int Stars::pointsOf(int stars) { return isStarCount(stars) ? kPoints[static_cast<std::size_t>(stars)] : 0; }

int Stars::starsCountedOf(int stars) { return isStarCount(stars) ? stars : 0; }

}  // namespace campaign
