/*
 * Runs one test per listed clip. readWav() loads the file whole, walks its RIFF chunks and returns
 * the format fields and samples, or the first error it meets. The test checks that error before
 * anything else, then holds the format, length, peak and edge samples against the limits below.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What the mixer is handed: the committed clips, read back with the least parsing that can
// tell a good 16-bit mono PCM WAV from a bad one.
struct Wav {
  std::string error;
  unsigned format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

// Builds the value from its highest byte down, so the bytes 44 AC give 0xAC44, which is 44100. It
// checks no bounds: callers make sure that at + bytes stays within b.
std::uint32_t little(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// The cast brings back the sign, so the bytes FF FF become -1. An odd last byte is dropped, and a
// second data chunk would add to the samples of the first.
void readData(Wav& wav, const std::string& b, std::size_t at, std::size_t size) {
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    wav.samples.push_back(static_cast<std::int16_t>(little(b, at + i, 2)));
  }
}

Wav readWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav wav;
  // The length test comes first: it keeps the reads after it in bounds and b.size() - 8 from
  // wrapping. A file that cannot be opened reads as empty and ends here too.
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    wav.error = "not a RIFF/WAVE file";
  } else if (little(b, 4, 4) != b.size() - 8) {
    wav.error = "RIFF size does not match the file";
  }
  bool sawData = false;
  for (std::size_t at = 12; wav.error.empty() && at + 8 <= b.size();) {
    std::size_t size = little(b, at + 4, 4);
    if (at + 8 + size > b.size()) wav.error = "chunk runs past the end";
    if (!wav.error.empty()) break;
    // The last field read ends 16 bytes into the chunk, hence the minimum. A shorter fmt chunk is
    // skipped, leaves format at 0 and is reported after the loop.
    if (b.compare(at, 4, "fmt ") == 0 && size >= 16) {
      wav.format = little(b, at + 8, 2);
      wav.channels = little(b, at + 10, 2);
      wav.rate = little(b, at + 12, 4);
      wav.bits = little(b, at + 22, 2);
    } else if (b.compare(at, 4, "data") == 0) {
      readData(wav, b, at + 8, size);
      sawData = true;
    }
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  if (wav.error.empty() && (wav.format == 0 || !sawData)) wav.error = "no fmt or data chunk";
  return wav;
}

struct ClipCase {
  const char* name;
  double minSeconds, maxSeconds;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

// -1 dBFS: the mixer sums overlapping clips, so none may arrive at full scale.
constexpr int kPeakLimit = 29204;
// A clip that starts or stops away from zero clicks when the mixer starts or cuts it.
constexpr int kEdgeLimit = 16;

}  // namespace

class SoundClips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundClips, AreCleanShortMonoPcm) {
  const ClipCase& c = GetParam();
  Wav wav = readWav(std::string(CAROM_TEST_ASSETS) + "/sounds/" + c.name + ".wav");
  ASSERT_EQ(wav.error, "");
  EXPECT_EQ(wav.format, 1u);
  EXPECT_EQ(wav.channels, 1u);
  EXPECT_EQ(wav.rate, 44100u);
  EXPECT_EQ(wav.bits, 16u);
  // front() and back() below need at least one sample, so an empty clip ends the test here.
  ASSERT_FALSE(wav.samples.empty());
  double seconds = static_cast<double>(wav.samples.size()) / 44100.0;
  EXPECT_GE(seconds, c.minSeconds);
  EXPECT_LE(seconds, c.maxSeconds);
  int peak = 0;
  for (std::int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LE(peak, kPeakLimit);
  EXPECT_LE(std::abs(wav.samples.front()), kEdgeLimit);
  EXPECT_LE(std::abs(wav.samples.back()), kEdgeLimit);
  if (std::string(c.name) == "silence") {
    EXPECT_EQ(peak, 0);
  } else {
    EXPECT_GT(peak, 3000) << "too quiet to hear over the table";
  }
}

INSTANTIATE_TEST_SUITE_P(Committed, SoundClips,
                         ::testing::Values(ClipCase{"cuehit", 0.08, 0.16}, ClipCase{"ballhit", 0.04, 0.08},
                                           ClipCase{"nowin", 0.3, 0.5}, ClipCase{"simplewin", 0.4, 0.6},
                                           ClipCase{"bonuswin", 0.6, 0.8}, ClipCase{"extrabonuswin", 0.95, 1.25},
                                           ClipCase{"tic", 0.02, 0.04}, ClipCase{"silence", 0.49, 0.51},
                                           ClipCase{"endofgame", 2.2, 2.8}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });
