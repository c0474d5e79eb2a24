#include "StrokeSearch.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "StrokeGrid.hpp"
#include "StrokeRoom.hpp"
#include "TableRun.hpp"

namespace levelgen {

namespace {

/// The search walks a lattice of StrokeRoom's steps; the grid's strokes lie on it, 10 aims and
/// 10 strengths apart.
constexpr int kAims = 720;
constexpr int kGridAimStep = kAims / StrokeGrid::kAngles;
constexpr int kWeakest = 3, kStrongest = 38;  // strengths whose patch fits on the slider
/// Grid strokes looked at around, the best few of them climbed from, the steps of one climb.
constexpr std::size_t kSeeds = 16;
constexpr std::size_t kClimbs = 3;
constexpr int kMoves = 16;
constexpr int kLeanMoves = 12;

struct Point {
  int aim = 0;
  int strength = 0;
};

Stroke strokeAt(Point p) {
  int a = ((p.aim % kAims) + kAims) % kAims;
  return {static_cast<float>(-std::numbers::pi / 2 + a * StrokeRoom::kAngleStep),
          static_cast<float>(p.strength * StrokeRoom::kStrengthStep)};
}

/// Shots on the lattice, each played once however often the climbs ask for it.
class Lattice {
 public:
  Lattice(TableRun& table, const campaign::BallPosition& layout) : table_(table), layout_(layout) {}

  bool scores(Point p) {
    auto key = std::make_pair(((p.aim % kAims) + kAims) % kAims, p.strength);
    auto found = seen_.find(key);
    if (found != seen_.end()) return found->second;
    bool hit = table_.caroms(layout_, strokeAt(p));
    seen_.emplace(key, hit);
    return hit;
  }

  /// Scoring points of the patch around p, every `step`-th lattice point of it.
  int room(Point p, int step) {
    int n = 0;
    for (int s = -StrokeRoom::kReach; s <= StrokeRoom::kReach; s += step)
      for (int a = -StrokeRoom::kReach; a <= StrokeRoom::kReach; a += step) n += scores({p.aim + a, p.strength + s});
    return n;
  }

 private:
  TableRun& table_;
  const campaign::BallPosition& layout_;
  std::map<std::pair<int, int>, bool> seen_;
};

struct Found {
  Point at;
  int room = 0;
};

std::vector<Point> seeds(const std::vector<bool>& hits) {
  std::vector<Point> all;
  for (int i = 0; i < StrokeGrid::kStrokes; ++i)
    if (hits[static_cast<std::size_t>(i)])
      all.push_back({i / StrokeGrid::kStrengths * kGridAimStep, 5 + 10 * (i % StrokeGrid::kStrengths)});
  if (all.size() <= kSeeds) return all;
  // Spread over all the scoring strokes, so that every kind of stroke has its chance.
  std::vector<Point> out;
  for (std::size_t k = 0; k < kSeeds; ++k) out.push_back(all[k * all.size() / kSeeds]);
  return out;
}

/// Along the slider toward the strength a proof leans to, for as long as the room stays.
Found lean(Lattice& lattice, Found from, int toward) {
  int step = toward > from.at.strength ? 1 : -1;
  for (int move = 0; move < kLeanMoves && from.at.strength != toward; ++move) {
    Point p{from.at.aim, from.at.strength + step};
    if (p.strength < kWeakest || p.strength > kStrongest || lattice.room(p, 1) < from.room) break;
    from.at = p;
  }
  return from;
}

Found climb(Lattice& lattice, Point from) {
  Found best{from, lattice.room(from, 1)};
  for (int move = 0; move < kMoves && best.room < StrokeRoom::kPoints; ++move) {
    Found next = best;
    for (int ds = -1; ds <= 1; ++ds)
      for (int da = -1; da <= 1; ++da) {
        Point p{best.at.aim + da, std::clamp(best.at.strength + ds, kWeakest, kStrongest)};
        int room = lattice.room(p, 1);
        if (room > next.room) next = {p, room};
      }
    if (next.room == best.room) break;
    best = next;
  }
  return best;
}

}  // namespace

bool StrokeSearch::usable(Stroke s) {
  return StrokeRoom::fits(s) && s.strength - StrokeGrid::kStrengthSlack > 0.02f &&
         s.strength + StrokeGrid::kStrengthSlack <= 1.0f;
}

std::optional<StrokeSearch::Proof> StrokeSearch::find(TableRun& table, const campaign::BallPosition& layout,
                                                      const std::vector<bool>& hits, float strength) {
  Lattice lattice(table, layout);
  auto nearer = [strength](const Found& a, const Found& b) {
    if (a.room != b.room) return a.room > b.room;
    return std::abs(strokeAt(a.at).strength - strength) < std::abs(strokeAt(b.at).strength - strength);
  };
  // A coarse look at every seed's patch, then climbs from the most promising.
  std::vector<Found> start;
  for (Point p : seeds(hits)) {
    p.strength = std::clamp(p.strength, kWeakest, kStrongest);
    start.push_back({p, lattice.room(p, StrokeRoom::kReach)});
  }
  std::stable_sort(start.begin(), start.end(), nearer);
  std::vector<Found> climbed;
  int toward = static_cast<int>(std::lround(strength / StrokeRoom::kStrengthStep));
  for (std::size_t i = 0; i < start.size() && i < kClimbs; ++i)
    climbed.push_back(lean(lattice, climb(lattice, start[i].at), toward));
  std::stable_sort(climbed.begin(), climbed.end(), nearer);
  for (const Found& f : climbed) {
    Stroke s = strokeAt(f.at);
    if (f.room < StrokeRoom::kEnough || !usable(s) || !StrokeGrid::robust(table, layout, s)) continue;
    // Measured afresh around the stroke as stored, as the verifier measures it.
    int room = StrokeRoom::measure(table, layout, s);
    if (room < StrokeRoom::kEnough) continue;
    table.caroms(layout, s);
    return Proof{s, room, table.cushions()};
  }
  return std::nullopt;
}

}  // namespace levelgen
