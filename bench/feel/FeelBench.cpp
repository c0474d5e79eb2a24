// carom_bench_feel: the table beside a real carom table. Distance and time to rest for five
// launch speeds, the cushion's speed ratio and way out at four angles, and how the shots of the
// table bench end: how long from the stroke to the rating, and how long the balls crawl first.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchTable.hpp"
#include "FeelProbe.hpp"
#include "RealTable.hpp"
#include "ShotBook.hpp"
#include "TargetLine.hpp"
#include "table/TableTuning.hpp"

namespace {

using bench::FeelProbe;
using bench::RealTable;
using bench::TargetLine;
using table::TableTuning;

// The half size doubled: the playing length along x, which turns a path in world units into table
// lengths.
constexpr float kTableLength = 2 * TableTuning::kHalfCloth.x;

// Running totals that launches() and shots() add to and main() judges at the end, so both must run
// before the target lines are printed.
struct Tally {
  int near = 0, figures = 0;
  float crawl = 0;  // the longest seen
};

void launches(FeelProbe& probe, Tally& t) {
  std::printf("%-10s | %-22s | %-22s\n", "launch", "real: lengths / s", "carom: lengths / s");
  for (const auto& row : RealTable::kRows) {
    // The real figures are in metres and the probe takes world units, so speeds are divided here
    // and multiplied on the way back for printing.
    FeelProbe::Roll r = probe.launch(row.launch / RealTable::kMetresPerUnit);
    float lengths = r.path / kTableLength;
    bool nearL = RealTable::near(lengths, row.lengthsLo, row.lengthsHi);
    // The probe gives -1 when the ball did not stop within its limit, and that must count as a
    // miss whatever the tolerance.
    bool nearS = r.seconds >= 0 && RealTable::near(r.seconds, row.secondsLo, row.secondsHi);
    // Each bool adds 0 or 1, so a row with the right length but the wrong time scores 1 of its 2
    // figures.
    t.near += nearL + nearS;
    t.figures += 2;
    t.crawl = std::max(t.crawl, r.crawl);
    std::printf("%5.2f m/s  | %4.2f-%4.2f / %3.1f-%3.1f s  | %4.2f%s / %4.1f s%s   (crawl %.2f s)\n", row.launch,
                row.lengthsLo, row.lengthsHi, row.secondsLo, row.secondsHi, lengths, nearL ? " " : "!", r.seconds,
                nearS ? " " : "!", r.crawl);
  }
  std::printf("(! more than %.0f%% outside the real range)\n\n", RealTable::kTolerance * 100);
}

// These bounces are printed for reading only; nothing here enters the tally or a target.
void cushions(FeelProbe& probe) {
  const float speeds[] = {1.0f, 2.5f, 5.0f};  // m/s
  std::printf("%-8s", "in");
  for (float v : speeds) std::printf(" | %3.1f m/s: ratio, out", v);
  std::printf("\n");
  for (float angle : {0.0f, 30.0f, 45.0f, 60.0f}) {
    std::printf("%4.0f deg", angle);
    for (float v : speeds) {
      FeelProbe::Bounce b = probe.cushion(angle, v / RealTable::kMetresPerUnit);
      std::printf(" | %5.3f, %4.1f deg    ", b.ratio, b.degrees);
    }
    std::printf("\n");
  }
  std::printf("(angles from the cushion's normal)\n\n");
}

void shots(FeelProbe& probe, bench::BenchTable& table, Tally& t) {
  std::vector<float> seconds;
  float crawlSum = 0;
  // Each shot is rolled twice: record() plays the whole set to count steps, then the probe plays
  // it again to time the ending and the crawl.
  for (const bench::Shot& s : bench::ShotBook::record(table)) {
    FeelProbe::Ending e = probe.play(s);
    seconds.push_back(e.seconds);
    crawlSum += e.crawl;
    t.crawl = std::max(t.crawl, e.crawl);
  }
  // After sorting, an unrated shot's -1 comes first, so looking at the front is enough to tell
  // whether any was never rated. The median printed is the element at half the size: with 100
  // shots the one at index 50, the upper of the middle two.
  std::sort(seconds.begin(), seconds.end());
  std::printf(
      "%zu shots of the table bench (strength 0.15-1): stroke to rating %.2f s shortest, %.2f median, "
      "%.2f longest%s; crawl below %.1f units/s %.2f s on average\n\n",
      seconds.size(), seconds.front(), seconds[seconds.size() / 2], seconds.back(),
      seconds.front() < 0 ? " (some never rated)" : "", FeelProbe::kCrawl,
      crawlSum / static_cast<float>(seconds.size()));
}

void fullStroke(FeelProbe& probe) {
  // The slider's full pull: kMaxForce for one step.
  float launch = TableTuning::kMaxForce * TableTuning::kStrokeScale * 0.02f / TableTuning::kBallMass;
  FeelProbe::Roll r = probe.launch(launch);
  std::printf("full stroke: %.2f m/s, %.2f table lengths, at rest after %.2f s\n\n", launch * RealTable::kMetresPerUnit,
              r.path / kTableLength, r.seconds);
}

}  // namespace

int main() {
  bench::BenchTable table;
  // The probe keeps a reference to the table and pointers to its balls, so the table is made first
  // and outlives it.
  FeelProbe probe(table);
  Tally t;
  launches(probe, t);
  fullStroke(probe);
  cushions(probe);
  shots(probe, table, t);
  // Passes only when every figure is near, while the ratio shows the share: 15 of 20 would print
  // 0.75 and FAIL.
  TargetLine{"table_feel",
             std::to_string(t.near) + " of " + std::to_string(t.figures) + " figures within 20% of the real table",
             "the real table",
             static_cast<double>(t.near) / t.figures,
             "all",
             t.near == t.figures}
      .print();
  // The worst crawl of all launches and shots decides, not the average: 0.4 s gives ratio 0.80 and
  // passes, 0.6 s gives 1.20 and fails.
  TargetLine{"crawl",    TargetLine::number(t.crawl, 2) + " s at most below 0.2 units/s before rest",
             "0.5 s",    t.crawl / 0.5,
             "<= 0.5 s", t.crawl <= 0.5f}
      .print();
  // A missed target shows only in the printed lines; the exit status stays 0.
  return 0;
}
