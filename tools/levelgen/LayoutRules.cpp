/*
 * Holds a layout to the table's edges and then to the distances between its balls, and puts the
 * first breach into words. The dealer draws again until nothing comes back and the verifier passes
 * the words on, so both apply one rule.
 */
#include "LayoutRules.hpp"

#include <cmath>

#include "platform/base/Numbers.hpp"
#include "table/TableTuning.hpp"

namespace levelgen {

using table::TableTuning;

float LayoutRules::cushionGap() { return 2 * TableTuning::kBallRadius; }
float LayoutRules::ballGap() { return 3 * TableTuning::kBallRadius; }

std::optional<std::string> LayoutRules::broken(const campaign::BallPosition& b) {
  const char* names[] = {"white", "red", "yellow"};
  float x[] = {b.whiteX, b.redX, b.yellowX};
  float y[] = {b.whiteY, b.redY, b.yellowY};
  float gap = cushionGap();
  for (int i = 0; i < 3; ++i) {
    // Written as what must hold, so a NaN coordinate fails here; in the distance test below it
    // would compare false and slip through.
    bool inside = std::isfinite(x[i]) && std::isfinite(y[i]) && x[i] - TableTuning::left() >= gap &&
                  TableTuning::right() - x[i] >= gap && y[i] - TableTuning::bottom() >= gap &&
                  TableTuning::top() - y[i] >= gap;
    if (!inside)
      return std::string("the ") + names[i] + " ball at (" + platform::Numbers::formatFloat(x[i]) + ", " +
             platform::Numbers::formatFloat(y[i]) + ") is closer than two radii to a cushion";
  }
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      if (std::hypot(x[i] - x[j], y[i] - y[j]) < ballGap())
        return std::string("the ") + names[i] + " and " + names[j] + " balls are closer than three radii";
  return std::nullopt;
}

}  // namespace levelgen
