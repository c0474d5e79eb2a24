/*
 * Turns a shot's cushion count into points, stars and cue: a carom after six cushions counts as
 * four, 80 points and ExtraBonusWin.
 */
#include "table/ShotRating.hpp"

#include "table/Shot.hpp"

namespace table {

ShotRating ShotRating::of(const Shot& shot) {
  if (!shot.carom()) return {0, 0, Cue::Fail};
  int stars = shot.cushionsBeforeCarom < kMostStars ? shot.cushionsBeforeCarom : kMostStars;
  Cue cue = stars == 0 ? Cue::SimpleWin : stars < kMostStars ? Cue::BonusWin : Cue::ExtraBonusWin;
  return {kPoints[static_cast<std::size_t>(stars)], stars, cue};
}

}  // namespace table
