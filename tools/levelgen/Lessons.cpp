/*
 * Decides which lesson an early level carries and whether a candidate level really carries it.
 * mayTeach judges the grid counts, proofTeaches judges the proof stroke alone, and teaches asks
 * for both.
 */
#include "Lessons.hpp"

#include "DifficultyLadder.hpp"

namespace levelgen {

std::optional<Lessons::Kind> Lessons::of(int level) {
  if (level < 1 || level > kLevels) return std::nullopt;
  if (level <= 4) return Kind::Plain;
  return level <= 7 ? Kind::OneCushion : Kind::Strength;
}

// Must agree with the ranges in of(): levels 1 to 4 are Plain, 5 to 7 OneCushion and 8 to 10
// Strength, so the sizes 4, 3 and 3 add up to kLevels.
int Lessons::levels(Kind kind) { return kind == Kind::Plain ? 4 : 3; }

bool Lessons::mayTeach(Kind kind, int count, int direct, int weakest) {
  // A first lesson is as friendly as the first stage; the later ones may be as hard as the second.
  if (count > DifficultyLadder::highest(1)) return false;
  switch (kind) {
    case Kind::Plain:
      return count >= kPlainFewest && direct > 0;
    case Kind::OneCushion:
      return count >= DifficultyLadder::lowest(2) && direct == 0;
    case Kind::Strength:
      return count >= DifficultyLadder::lowest(2) && weakest == 0;
  }
  return false;
}

bool Lessons::proofTeaches(Kind kind, Stroke proof, int cushions) {
  switch (kind) {
    case Kind::Plain:
      return cushions == 0 && proof.strength < kStrength;
    case Kind::OneCushion:
      return cushions == 1;
    case Kind::Strength:
      return proof.strength >= kStrength;
  }
  return false;
}

bool Lessons::teaches(Kind kind, const Facts& f) {
  return mayTeach(kind, f.count, f.direct, f.weakest) && proofTeaches(kind, f.proof, f.cushions);
}

}  // namespace levelgen
