#include "campaign/Stars.hpp"

#include <array>

namespace campaign {

namespace {
// Four cushions before the carom are worth twice three: the hardest shot gets the jump.
constexpr std::array<int, 5> kPoints = {10, 20, 30, 40, 80};

static_assert(kPoints.size() == Stars::kMost + 1);

bool isStarCount(int stars) { return stars >= 0 && stars <= Stars::kMost; }
}  // namespace

int Stars::pointsOf(int stars) { return isStarCount(stars) ? kPoints[static_cast<std::size_t>(stars)] : 0; }

int Stars::starsCountedOf(int stars) { return isStarCount(stars) ? stars : 0; }

}  // namespace campaign
