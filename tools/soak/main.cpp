// Long play of the real table, headless: carom_soak [--shots N] [--seed S] [--feeble 1]
// Campaign and Practice take turns in blocks of shots, every stroke with a random aim, power and
// spin. Prints the resident memory at intervals and fails when it keeps growing, when a ball
// leaves the cloth, or when the count of rated shots differs from the strokes that moved the cue
// ball. Built with -fsanitize=address (cmake --preset asan), a leak fails it at exit too.

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "SoakTable.hpp"
#include "platform/headless/TempFolder.hpp"

namespace {

constexpr long kBlock = 250;  // shots before the table reopens in the other mode
constexpr int kSamples = 10;

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
// ASan holds freed blocks back (its quarantine, 256 MiB) before reusing them, so its resident
// memory climbs for thousands of shots; what is still allocated is the measure of a leak.
constexpr bool kResidentIsFlat = false;
long heapKiB() { return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024); }
#else
constexpr bool kResidentIsFlat = true;
long heapKiB() { return static_cast<long>(mallinfo2().uordblks / 1024); }
#endif

long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// Memory is flat when the second half of the run added little to what the first half settled at.
bool flat(const std::vector<long>& kib, long slackKiB) {
  long middle = kib[kib.size() / 2], last = kib.back();
  return last - middle <= slackKiB + middle / 50;
}

bool memoryFlat(const std::vector<long>& resident, const std::vector<long>& heap) {
  if (heap.size() < 4) return true;
  bool ok = flat(heap, 1024) && (!kResidentIsFlat || flat(resident, 4096));
  if (!ok)
    std::cerr << "carom: soak FAILED: memory kept growing over the second half: resident "
              << resident[resident.size() / 2] << " to " << resident.back() << " KiB, heap " << heap[heap.size() / 2]
              << " to " << heap.back() << " KiB\n";
  return ok;
}

// A memory file system keeps 100,000 synced saves from timing the disk instead of the game.
std::filesystem::path scratchBase() {
  return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
}

int play(long shots, unsigned seed, bool feeble, const std::filesystem::path& folder) {
  std::mt19937 random(seed);
  soak::SoakTable table(folder, seed, feeble);
  std::vector<long> resident, heap;
  for (long shot = 0; shot < shots; ++shot) {
    if (shot % kBlock == 0) table.open((shot / kBlock) % 2 == 0 ? "Campaign" : "Practice");
    table.shoot(random);
    if ((shot + 1) % std::max(1L, shots / kSamples) == 0) {
      resident.push_back(residentKiB());
      heap.push_back(heapKiB());
      std::cout << "shot " << shot + 1 << ": resident " << resident.back() << " KiB, heap " << heap.back() << " KiB, "
                << table.physicsSteps() << " physics steps, level " << table.unlockedLevel() << " unlocked\n";
    }
  }
  std::cout << table.strokes() << " strokes, " << table.movingStrokes() << " moved the cue ball ("
            << table.kickedStrokes() << " of them below the rest speed, moved on by spin from a contact), "
            << table.evaluations() << " rated, " << table.caroms() << " caroms; no ball left the cloth\n";
  if (table.evaluations() != table.movingStrokes()) return 1;
  return memoryFlat(resident, heap) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  long shots = 500;
  unsigned seed = std::random_device{}();
  bool feeble = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--shots")
      shots = std::stol(argv[i + 1]);
    else if (a == "--seed")
      seed = static_cast<unsigned>(std::stoul(argv[i + 1]));
    else if (a == "--feeble")
      feeble = std::string(argv[i + 1]) == "1";
  }
  platform::TempFolder folder("carom-soak", scratchBase());
  std::cout << "soak: " << shots << " shots, seed " << seed << "\n";
  int code = 1;
  try {
    code = play(shots, seed, feeble, folder.path());
  } catch (const soak::SoakFailure& e) {
    std::cerr << "carom: soak FAILED (seed " << seed << "): " << e.what() << "\n";
  }
  return code;
}
