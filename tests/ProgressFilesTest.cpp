/*
 * Checks how star counts travel to and from two progress files, the binary "gamedata.bin" and the
 * text "lines.dat". bytesOf builds gamedata bytes from a Stream without using the real writer; one
 * test proves that the two agree, and others then spoil parts of that known stream to see what the
 * loader makes of it. The fixture gives each test its own folder and a captured log, so a result
 * is judged by return value, file bytes and log lines. Permission tests run in a forked child that
 * reports through its exit code.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "campaign/LinesFile.hpp"
#include "campaign/Nrbf.hpp"
#include "campaign/SaveSystem.hpp"
#include "platform/base/Log.hpp"
#include "platform/files/DataDir.hpp"

using campaign::LinesFile;
using campaign::Nrbf;
using campaign::PlayerData;
using campaign::SaveSystem;

namespace {

// The parts of a "gamedata.bin" that a damaged or foreign file may change.
struct Stream {
  // The ids work in pairs: the stream is consistent while classLibraryId equals libraryId and
  // referenceId equals arrayId, so a test that renumbers one renumbers its partner too, unless the
  // mismatch is its point. rootId needs no partner, as bytesOf writes it into both the header and
  // the class record.
  std::int32_t rootId = 1, libraryId = 2, classLibraryId = 2, referenceId = 3, arrayId = 3;
  std::string library = std::string(Nrbf::kLibraryName), className = "PlayerData", member = "stars";
  std::uint8_t memberType = 0x07, memberInfo = 0x08, valueRecord = 0x09, arrayType = 0x08;
  std::vector<std::int32_t> values = std::vector<std::int32_t>(2401);
  std::optional<std::uint32_t> length = std::nullopt;  // none: the number of values
  std::string beforeEnd = "";
  bool end = true;
};

// Appends the low bytes of v, lowest first: 2401 is 0x961 and becomes 61 09 00 00. A negative
// number arrives wrapped to unsigned, so -7 becomes F9 FF FF FF. More than 4 bytes must not be
// asked for, since shifting a 32-bit value by 32 is undefined.
void put(std::string& out, std::uint32_t v, int bytes = 4) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

void putText(std::string& out, const std::string& text) {
  put(out, static_cast<std::uint32_t>(text.size()), 1);  // every text here is shorter than 128 bytes
  out += text;
}

// The parts add up to 9675 bytes plus the library name: 17 for the header, 6 before the name, 32
// for the class record, 5 for the reference, 10 before the values, 9604 for 2401 values and 1 for
// the end byte. The tests use offsets based on these sizes, so a field added here moves them.
std::string bytesOf(const Stream& s) {
  std::string out;
  put(out, 0x00, 1), put(out, s.rootId), put(out, 0xFFFFFFFF), put(out, 1), put(out, 0);
  put(out, 0x0C, 1), put(out, s.libraryId), putText(out, s.library);
  put(out, 0x05, 1), put(out, s.rootId), putText(out, s.className), put(out, 1), putText(out, s.member);
  put(out, s.memberType, 1), put(out, s.memberInfo, 1), put(out, s.classLibraryId);
  put(out, s.valueRecord, 1), put(out, s.referenceId);
  put(out, 0x0F, 1), put(out, s.arrayId);
  put(out, s.length.value_or(static_cast<std::uint32_t>(s.values.size())));
  put(out, s.arrayType, 1);
  for (std::int32_t v : s.values) put(out, static_cast<std::uint32_t>(v));
  out += s.beforeEnd;
  if (s.end) put(out, 0x0B, 1);
  return out;
}

// Neighbouring counts always differ, so an array shifted by one entry cannot compare equal to this
// one.
std::vector<std::int32_t> countingStars() {
  std::vector<std::int32_t> stars(2401);
  for (std::size_t i = 0; i < stars.size(); ++i) stars[i] = static_cast<std::int32_t>(i % 5);
  return stars;
}

std::string hex(std::string_view bytes) {
  std::string out;
  // The byte must be unsigned: 0xFF in a signed char would be negative and index before the digit
  // string.
  for (unsigned char b : bytes) out += "0123456789abcdef"[b >> 4], out += "0123456789abcdef"[b & 15];
  return out;
}

constexpr int kHeld = 0, kBroken = 1, kCannotDropRoot = 77;

// Runs `check` in a child process that cannot override file permissions (root drops to nobody),
// so a read-only folder is really read-only.
int asUnprivileged(const std::function<bool()>& check) {
  pid_t child = fork();
  if (child == 0) {
    // The group is changed first, because a process that has given up root may no longer change
    // its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(kCannotDropRoot);
    // _exit skips the exit handlers and the stdio buffers copied from the parent, so the test
    // program shuts down only once. Whatever the check changed in memory, its log lines included,
    // is lost here; only the exit code gets out.
    _exit(check() ? kHeld : kBroken);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal has no exit code and counts as broken.
  return WIFEXITED(status) ? WEXITSTATUS(status) : kBroken;
}

class ProgressFiles : public ::testing::Test {
 protected:
  ProgressFiles() : dataDir(tmp / "data") { log.setCapture(true); }

  // A file that cannot be read gives a marker text, so a comparison fails visibly instead of using
  // an empty optional.
  std::string fileBytes(const std::string& name) { return dataDir.readAll(name).value_or("<unreadable>"); }
  void writeRaw(const std::string& name, const std::string& bytes) { tmp.write("data/" + name, bytes); }

  // Has to stay declared before dataDir: members are built in declaration order, and dataDir takes
  // its path from tmp.
  TempDir tmp;
  platform::DataDir dataDir;
  platform::Log log;
};

}  // namespace

TEST_F(ProgressFiles, GamedataHoldsTheSixRecordsByteForByte) {
  auto stars = countingStars();
  // The result is true only when saving failed, so ASSERT_FALSE here and below means that the save
  // worked.
  ASSERT_FALSE(SaveSystem::SavePlayer(&stars, dataDir, log));
  std::string bytes = fileBytes("gamedata.bin");
  ASSERT_EQ(bytes.size(), 9675 + Nrbf::kLibraryName.size());
  EXPECT_EQ(hex(bytes.substr(0, 17)), "0001000000ffffffff0100000000000000");
  EXPECT_EQ(hex(bytes.substr(17, 6)), "0c02000000" + hex(std::string(1, static_cast<char>(Nrbf::kLibraryName.size()))));
  EXPECT_EQ(bytes.substr(23, Nrbf::kLibraryName.size()), Nrbf::kLibraryName);
  std::size_t classAt = 23 + Nrbf::kLibraryName.size();
  EXPECT_EQ(hex(bytes.substr(classAt, 32)),
            "0501000000"
            "0a" +
                hex("PlayerData") +
                "01000000"
                "05" +
                hex("stars") +
                "0708"
                "02000000");
  EXPECT_EQ(hex(bytes.substr(classAt + 32, 10)),
            "0903000000"
            "0f03000000");
  // Counted back from the end: 1 end byte and 4 * 2401 value bytes. The 5 bytes before the values
  // are the length, 2401 as 61 09 00 00, and the array type 08.
  std::size_t valuesAt = bytes.size() - 1 - 4 * 2401;
  EXPECT_EQ(hex(bytes.substr(valuesAt - 5, 5)), "6109000008");
  EXPECT_EQ(hex(bytes.substr(valuesAt, 12)), "000000000100000002000000");
  EXPECT_EQ(static_cast<unsigned char>(bytes.back()), 0x0B);
  // Ties bytesOf to the real writer, so that the streams built by it in the other tests stand for
  // files the game would write.
  EXPECT_EQ(bytes, bytesOf(Stream{.values = stars}));
  EXPECT_TRUE(log.captured().empty());
}

TEST_F(ProgressFiles, GamedataReadsBackEntryByEntry) {
  auto stars = countingStars();
  stars[7] = -3;  // no shot gives it, but the file must not change it
  ASSERT_FALSE(SaveSystem::SavePlayer(&stars, dataDir, log));
  auto record = SaveSystem::LoadPlayer(dataDir, log);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->stars, stars);
  EXPECT_EQ(log.captured(), std::vector<std::string>{"Deserialized SUCCESSFULLY"});
}

TEST_F(ProgressFiles, NoGamedataGivesNothingAndLogsNothing) {
  EXPECT_FALSE(SaveSystem::LoadPlayer(dataDir, log));
  EXPECT_TRUE(log.captured().empty());
}

TEST_F(ProgressFiles, AMissingOrShortStarRecordSavesZerosAndLogsEveryEntryItLacks) {
  // A null record lacks all 2401 entries, yet the save itself still succeeds.
  ASSERT_FALSE(SaveSystem::SavePlayer(nullptr, dataDir, log));
  ASSERT_EQ(log.captured().size(), 2401u);
  EXPECT_EQ(log.captured()[0], "NullReferenceException: Object reference not set to an instance of an object.");
  // This load logs a line of its own, so the lines of the save are counted before it and the log
  // is cleared after it.
  EXPECT_EQ(SaveSystem::LoadPlayer(dataDir, log)->stars, std::vector<std::int32_t>(2401));

  log.clearCaptured();
  std::vector<std::int32_t> shortRecord = {4, 3, 2};
  ASSERT_FALSE(SaveSystem::SavePlayer(&shortRecord, dataDir, log));
  // Three of the 2401 entries are present, which leaves 2398 lines.
  ASSERT_EQ(log.captured().size(), 2398u);
  EXPECT_EQ(log.captured()[0], "IndexOutOfRangeException: Index was outside the bounds of the array.");
  auto record = SaveSystem::LoadPlayer(dataDir, log);
  ASSERT_TRUE(record);
  EXPECT_EQ(std::vector<std::int32_t>(record->stars.begin(), record->stars.begin() + 4),
            (std::vector<std::int32_t>{4, 3, 2, 0}));
}

TEST_F(ProgressFiles, AnyLibraryNameAndIdsReadTheSame) {
  // Each id changes together with its partner, so the links still hold: the class names library 9
  // and its member refers to array -7.
  Stream foreign{.rootId = 40,
                 .libraryId = 9,
                 .classLibraryId = 9,
                 .referenceId = -7,
                 .arrayId = -7,
                 .library = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                 .values = countingStars()};
  writeRaw("gamedata.bin", bytesOf(foreign));
  auto record = SaveSystem::LoadPlayer(dataDir, log);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->stars, countingStars());
}

// Decoding and recognising are separate results: the log reports success because the stream is
// well formed, while the class name alone keeps the record from being returned.
TEST_F(ProgressFiles, AnotherRootClassIsWellFormedButGivesNoRecord) {
  writeRaw("gamedata.bin", bytesOf(Stream{.className = "PlayerInfo"}));
  EXPECT_FALSE(SaveSystem::LoadPlayer(dataDir, log));
  EXPECT_EQ(log.captured(), std::vector<std::string>{"Deserialized SUCCESSFULLY"});
}

TEST_F(ProgressFiles, DamagedGamedataIsLoggedAndGivesNoRecord) {
  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string good = bytesOf(Stream{});
  // In the root id case, offset 1 is the low byte of the header's root id, so 1 becomes 8 while
  // the class record keeps 1. The two-objects case adds an empty array under id 3, which the star
  // array already has; it needs the explicit size of 10 because a plain C string would end at its
  // first null byte. The length 0xFFFFFFFE is -2 as a signed 32-bit number.
  const std::vector<Damage> cases = {
      {"empty file", ""},
      {"no message end", good.substr(0, good.size() - 1)},
      {"half the values", good.substr(0, good.size() / 2)},
      {"member is a single int32", bytesOf(Stream{.memberType = 0x00})},
      {"member is an array of strings", bytesOf(Stream{.memberInfo = 0x12})},
      {"array of int64", bytesOf(Stream{.arrayType = 0x09})},
      {"unknown record type", bytesOf(Stream{.beforeEnd = "\x01"})},
      {"member value inline instead of referenced", bytesOf(Stream{.valueRecord = 0x0F})},
      {"length 2^31-1", bytesOf(Stream{.length = 0x7FFFFFFF})},
      {"negative length", bytesOf(Stream{.length = 0xFFFFFFFE})},
      {"reference to no object", bytesOf(Stream{.referenceId = 5})},
      {"root id of no object", bytesOf(Stream{}).replace(1, 1, "\x08")},
      {"class in an unknown library", bytesOf(Stream{.classLibraryId = 8})},
      {"PlayerData without stars", bytesOf(Stream{.member = "start"})},
      {"two objects with one id", bytesOf(Stream{.beforeEnd = std::string("\x0F\x03\0\0\0\0\0\0\0\x08", 10)})},
      {"not a header", "PK\x03\x04 zipped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clearCaptured();
    writeRaw("gamedata.bin", c.bytes);
    EXPECT_FALSE(SaveSystem::LoadPlayer(dataDir, log));
    ASSERT_EQ(log.captured().size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(log.captured()[0].rfind("SerializationException: ", 0), 0u) << log.captured()[0];
  }
}

TEST(Nrbf, EveryTruncationIsRefusedAndEverySingleByteChangeIsSurvived) {
  std::string good = bytesOf(Stream{.values = countingStars()});
  for (std::size_t size = 0; size < good.size(); ++size) {
    Nrbf::Decoded decoded = Nrbf::read(std::string_view(good).substr(0, size));
    ASSERT_TRUE(decoded.failure) << size;
    ASSERT_EQ(decoded.failure->kind, "SerializationException");
    ASSERT_FALSE(decoded.record);
  }
  // The structure sits before the values: change each of its bytes in turn. A changed library
  // name or id still reads, and a changed class name may read as a foreign class; a record that
  // comes back holds exactly the stars that were saved, never a half-read or shifted array.
  const std::size_t valuesAt = good.size() - 1 - 4 * 2401;
  int records = 0;
  for (std::size_t at = 0; at < valuesAt; ++at)
    for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      std::string changed = good;
      // The cast is needed where char is signed: 0x80 is then stored as -128 and would never equal
      // the int 128. A byte that already holds the value would be no change at all.
      if (changed[at] == static_cast<char>(value)) continue;
      changed[at] = static_cast<char>(value);
      Nrbf::Decoded decoded = Nrbf::read(changed);
      if (!decoded.record) continue;
      ++records;
      ASSERT_EQ(decoded.record->stars, countingStars()) << "byte " << at << " set to " << value;
    }
  EXPECT_GT(records, 0);  // the library name's bytes, at least, are free to change
}

TEST_F(ProgressFiles, LinesDatHoldsOneCountALine) {
  std::vector<std::int32_t> stars(2401);
  stars[1] = 3, stars[2] = 4, stars[2400] = 2;
  ASSERT_FALSE(LinesFile::write(stars, dataDir, log));
  std::string text = fileBytes("lines.dat");
  // 2401 lines of one digit and one newline make 4802 bytes.
  EXPECT_EQ(text.size(), 4802u);
  EXPECT_EQ(text.substr(0, 8), "0\n3\n4\n0\n");
  EXPECT_EQ(text.substr(text.size() - 2), "2\n");

  std::array<std::int32_t, 2401> read{};
  LinesFile::read(read, dataDir, log);
  EXPECT_TRUE(std::equal(read.begin(), read.end(), stars.begin()));
  ASSERT_EQ(log.captured().size(), 2401u);
  EXPECT_EQ(log.captured()[0], "0, 0");
  EXPECT_EQ(log.captured()[2], "2, 4");
  EXPECT_EQ(log.captured()[2400], "2400, 2");
}

TEST_F(ProgressFiles, LinesDatReadsWhatItCanAndZeroForTheRest) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::int32_t> first;  // entries from 0; every later entry must be 0
  };
  // LF, CR and the pair CRLF each end one line, so "1\r3\r\r4\r" has an empty third line, which
  // reads as 0. Spaces around a number are accepted, but "2.0" and "1,0" are no integers and give
  // 0. A bad line still uses up its index, so the 4 in the "not integers" case stays at entry 2.
  const std::vector<Case> cases = {
      {"ten lines", "0\n1\n2\n3\n4\n0\n1\n2\n3\n4\n", {0, 1, 2, 3, 4, 0, 1, 2, 3, 4}},
      {"carriage returns", "1\r3\r\r4\r", {1, 3, 0, 4}},
      {"CRLF and a digit before CR", "3\r\n2\r\n", {3, 2}},
      {"not integers", "x\n2.0\n 4 \n1,0\n", {0, 0, 4, 0}},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "4\n2",
       {4, 2}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clearCaptured();
    writeRaw("lines.dat", c.text);
    std::array<std::int32_t, 2401> read;
    // No expected result contains a 9, so an entry that the read leaves untouched is noticed.
    read.fill(9);
    LinesFile::read(read, dataDir, log);
    std::vector<std::int32_t> expected = c.first;
    // Entries past the end of the text must be zeroed too: the empty file expects 2401 zeros and
    // still 2401 log lines.
    expected.resize(2401, 0);
    EXPECT_TRUE(std::equal(read.begin(), read.end(), expected.begin()));
    ASSERT_EQ(log.captured().size(), 2401u);
    EXPECT_EQ(log.captured()[1], "1, " + std::to_string(expected[1]));
  }
}

TEST_F(ProgressFiles, NoLinesDatLeavesTheCountsAndLogsNothing) {
  std::array<std::int32_t, 2401> read{};
  LinesFile::read(read, dataDir, log);
  EXPECT_EQ(read, (std::array<std::int32_t, 2401>{}));
  EXPECT_TRUE(log.captured().empty());
}

TEST_F(ProgressFiles, AFailedSaveIsLoggedAndKeepsTheOldFilesWhole) {
  auto stars = countingStars();
  ASSERT_FALSE(SaveSystem::SavePlayer(&stars, dataDir, log));
  ASSERT_FALSE(LinesFile::write(stars, dataDir, log));
  std::string oldGamedata = fileBytes("gamedata.bin"), oldLines = fileBytes("lines.dat");
  // Lets the unprivileged child pass through the outer folder. The 0555 on the data folder then
  // denies it creating, renaming or removing anything inside.
  chmod(tmp.path().c_str(), 0755);
  chmod(dataDir.root().c_str(), 0555);
  int outcome = asUnprivileged([&] {
    std::vector<std::int32_t> other(2401, 4);
    auto saved = SaveSystem::SavePlayer(&other, dataDir, log);
    auto written = LinesFile::write(other, dataDir, log);
    // The log is compared in the child, as the new lines exist only in its copy of memory. The two
    // successful saves before the fork logged nothing, so these two failure texts must be the
    // whole log.
    return saved && written && log.captured() == std::vector<std::string>{saved->text(), written->text()};
  });
  // Write permission returns before the skip below can leave the test, so the folder can be
  // cleaned up either way.
  chmod(dataDir.root().c_str(), 0755);
  if (outcome == kCannotDropRoot) GTEST_SKIP() << "cannot drop root to make a folder read-only";
  EXPECT_EQ(outcome, kHeld);
  EXPECT_EQ(fileBytes("gamedata.bin"), oldGamedata);
  EXPECT_EQ(fileBytes("lines.dat"), oldLines);
}

TEST_F(ProgressFiles, AGamedataThatCannotBeOpenedIsLoggedAndGivesNoRecord) {
  auto stars = countingStars();
  ASSERT_FALSE(SaveSystem::SavePlayer(&stars, dataDir, log));
  chmod(tmp.path().c_str(), 0755);
  // Mode 0000 denies even the owner, so the check works for an ordinary user as well as for a
  // child that has dropped root.
  chmod(dataDir.pathOf("gamedata.bin").c_str(), 0000);
  int outcome = asUnprivileged([&] {
    return !SaveSystem::LoadPlayer(dataDir, log) && log.captured().size() == 1 &&
           log.captured()[0].find("Exception: ") != std::string::npos;
  });
  if (outcome == kCannotDropRoot) GTEST_SKIP() << "cannot drop root to make a file unreadable";
  EXPECT_EQ(outcome, kHeld);
}
