#pragma once

#include "table/Shot.hpp"
#include "table/ShotRating.hpp"

namespace platform {
class Game;
}

namespace table {

/// The table's word on its shots, one per Game and kept across scene loads: how many it has
/// rated and the last one with what it earned. Tools, tests and benches learn here that a shot
/// ended; the rating is written the moment the table rates it, inside a physics step.
struct ShotOutcome {
  long long rated = 0;
  /// The last shot rated, copied into the contacts' room this record made with it.
  Shot shot;
  ShotRating rating;

  static ShotOutcome& of(platform::Game& game);
};

}  // namespace table
