#pragma once

namespace table {

/// One level's layout: where the three balls start, in the table's world coordinates.
struct BallPosition {
  float whiteX = 0;
  float whiteY = 0;
  float redX = 0;
  float redY = 0;
  float yellowX = 0;
  float yellowY = 0;

  bool operator==(const BallPosition&) const = default;
};

}  // namespace table
