/*
 * Runs PrefsStore against real files in a temporary folder made for each case. The usual path is
 * to set values, flush, then open a second store on the same file to see what reached the disk.
 * Loading happens in the constructor, so tests that expect a warning start capturing stderr before
 * they build the store. flush gives back an error that tests as true, so a false result means that
 * nothing went wrong, including when there was nothing to write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "TempDir.hpp"
#include "platform/files/PrefsStore.hpp"

using platform::PrefsStore;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;
namespace fs = std::filesystem;

namespace {

// Reads raw bytes, so damaged content can be compared exactly. A file that cannot be opened gives
// an empty string, just as an empty file does.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts line ends, so a single warning closed by a newline gives 1.
long lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

}  // namespace

TEST(PrefsStoreTest, ValuesSurviveARestart) {
  TempDir dir;
  // Nothing here creates config/carom, so flush has to make the missing folders itself.
  auto file = dir / "config/carom/prefs.json";
  {
    // The inner scope ends the first store before the second opens, so the values can only come
    // from the file.
    PrefsStore prefs(file);
    prefs.setInt("HighScore", 1250);
    prefs.setInt("Volume", -3);
    prefs.setString("Name", "Zoë");
    ASSERT_FALSE(prefs.flush());
  }
  PrefsStore again(file);
  EXPECT_EQ(again.getInt("HighScore"), 1250);
  EXPECT_EQ(again.getInt("Volume"), -3);
  EXPECT_EQ(again.getString("Name"), "Zoë");
  EXPECT_EQ(again.snapshot(), nlohmann::json::parse(R"({"HighScore":1250,"Volume":-3,"Name":"Zoë"})"));
  // The file is itself a plain JSON object of the values; key order does not matter to this
  // comparison.
  EXPECT_EQ(nlohmann::json::parse(readFile(file)), again.snapshot());
}

TEST(PrefsStoreTest, MissingFileIsAnEmptyStoreSilently) {
  TempDir dir;
  CaptureStderr();
  PrefsStore prefs(dir / "prefs.json");
  EXPECT_EQ(GetCapturedStderr(), "");
  EXPECT_FALSE(prefs.hasKey("HighScore"));
  EXPECT_EQ(prefs.getInt("HighScore"), 0);
  EXPECT_EQ(prefs.getString("HighScore"), "");
  EXPECT_EQ(prefs.snapshot(), nlohmann::json::object());
  EXPECT_FALSE(prefs.flush());
  EXPECT_FALSE(fs::exists(dir / "prefs.json"));  // nothing changed, nothing written
}

TEST(PrefsStoreTest, EitherTypeReplacesTheOtherAndReadsAsDefaultThroughTheWrongGetter) {
  TempDir dir;
  PrefsStore prefs(dir / "prefs.json");
  prefs.setString("Level", "three");
  EXPECT_EQ(prefs.getInt("Level"), 0);
  prefs.setInt("Level", 3);
  EXPECT_TRUE(prefs.hasKey("Level"));
  EXPECT_EQ(prefs.getInt("Level"), 3);
  EXPECT_EQ(prefs.getString("Level"), "");
  // An empty string is still a stored value. Only hasKey tells it, or a stored 0, from a missing
  // key.
  prefs.setString("Level", "");
  EXPECT_TRUE(prefs.hasKey("Level"));
  EXPECT_EQ(prefs.getInt("Level"), 0);
}

TEST(PrefsStoreTest, FlushWritesOnlyAfterAChange) {
  TempDir dir;
  auto file = dir / "prefs.json";
  PrefsStore prefs(file);
  prefs.setInt("Stars", 2);
  ASSERT_FALSE(prefs.flush());
  // With the file gone, any write by the next flush would show as the file coming back.
  fs::remove(file);
  prefs.setInt("Stars", 2);  // the same value again is no change
  ASSERT_FALSE(prefs.flush());
  EXPECT_FALSE(fs::exists(file));
  prefs.setInt("Stars", 3);
  ASSERT_FALSE(prefs.flush());
  EXPECT_EQ(PrefsStore(file).getInt("Stars"), 3);
}

TEST(PrefsStoreTest, DamagedFileIsKeptAsBadAndTheStoreStartsEmpty) {
  // Some of these are valid JSON, but the top level must be a single object: a list, a number, a
  // text, null, or an object with more after it all count as damage.
  const std::string damaged[] = {"{\"HighScore\": 12", "[1, 2]", "42", "\"text\"", "null", "", "{} {}"};
  for (const auto& bytes : damaged) {
    SCOPED_TRACE("file \"" + bytes + "\"");
    TempDir dir;
    auto file = dir / "prefs.json";
    dir.write("prefs.json", bytes);
    CaptureStderr();
    PrefsStore prefs(file);
    std::string warning = GetCapturedStderr();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(warning.rfind("carom: ", 0), 0u) << warning;
    EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
    EXPECT_EQ(lineCount(warning), 1) << warning;
    EXPECT_EQ(prefs.snapshot(), nlohmann::json::object());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readFile(dir / "prefs.json.bad"), bytes);
    prefs.setInt("HighScore", 5);
    ASSERT_FALSE(prefs.flush());
    // Saving new values must leave the kept copy as it was.
    EXPECT_EQ(readFile(dir / "prefs.json.bad"), bytes);
    EXPECT_EQ(PrefsStore(file).getInt("HighScore"), 5);
  }
}

TEST(PrefsStoreTest, AnEarlierBadCopyIsNeverReplaced) {
  TempDir dir;
  dir.write("prefs.json.bad", "first damage");
  dir.write("prefs.json", "second damage");
  CaptureStderr();
  PrefsStore prefs(dir / "prefs.json");
  // Ends the capture, as gtest allows only one on stderr at a time; the text is not needed here.
  GetCapturedStderr();
  EXPECT_EQ(readFile(dir / "prefs.json.bad"), "first damage");
  EXPECT_EQ(readFile(dir / "prefs.json.bad.1"), "second damage");
}

TEST(PrefsStoreTest, OversizedFileIsTreatedAsDamaged) {
  TempDir dir;
  // Well-formed JSON of 1,126,412 bytes, so size is the only ground for rejecting it.
  std::string big = "{\"Name\": \"" + std::string(1100 * 1024, 'x') + "\"}";
  dir.write("prefs.json", big);
  CaptureStderr();
  PrefsStore prefs(dir / "prefs.json");
  EXPECT_EQ(lineCount(GetCapturedStderr()), 1);
  EXPECT_FALSE(prefs.hasKey("Name"));
  EXPECT_EQ(readFile(dir / "prefs.json.bad"), big);
}

TEST(PrefsStoreTest, WrongTypesAreDroppedWithOneWarning) {
  TempDir dir;
  // A number is kept if it is whole and fits 32 bits, however it is written: 3.0 becomes 3 and
  // -12e0 becomes -12. 1.5 and 1e-300 are not whole, and 2147483648 is one past the largest int.
  // The nine dropped entries share one warning.
  dir.write("prefs.json", R"({"Stars": 7, "Name": "Ann", "Low": -2147483648, "High": 2147483647,
    "Float": 1.5, "Whole float": 3.0, "Negative whole float": -12e0, "Too big": 2147483648,
    "Too big a float": 2147483648.0, "Huge": 99999999999999999999999, "Tiny": 1e-300,
    "Array": [1], "Null": null, "Bool": true, "Object": {"a": 1}})");
  CaptureStderr();
  PrefsStore prefs(dir / "prefs.json");
  std::string warning = GetCapturedStderr();
  EXPECT_EQ(lineCount(warning), 1) << warning;
  EXPECT_EQ(warning.rfind("carom: ", 0), 0u) << warning;
  EXPECT_EQ(prefs.snapshot(),
            nlohmann::json::parse(R"({"Stars": 7, "Name": "Ann", "Low": -2147483648, "High": 2147483647,
                                     "Whole float": 3, "Negative whole float": -12})"));
  EXPECT_EQ(prefs.getInt("Whole float"), 3);
  // Single bad entries do not make the file damaged, so it is not moved aside.
  EXPECT_FALSE(fs::exists(dir / "prefs.json.bad"));
}

TEST(PrefsStoreTest, InvalidUtf8BecomesReplacementCharacters) {
  TempDir dir;
  auto file = dir / "prefs.json";
  // The literal is split because B is a hex digit and would otherwise be read as part of the \xFF
  // escape.
  dir.write("prefs.json",
            "{\"Name\": \"A\xFF"
            "B\", \"Stars\": 2}");
  CaptureStderr();
  PrefsStore prefs(file);
  EXPECT_EQ(lineCount(GetCapturedStderr()), 1);
  EXPECT_EQ(prefs.getString("Name"), "A\uFFFDB");
  EXPECT_EQ(prefs.getInt("Stars"), 2);

  prefs.setString("Title", "\xC0\x80\xED\xA0\x80ok");  // an overlong NUL and a lone surrogate
  prefs.setInt("Bad\xFEkey", 4);
  // dump throws on invalid UTF-8 by default, so this shows that the setters already replaced the
  // bad bytes.
  EXPECT_NO_THROW(prefs.snapshot().dump());
  // Lookup cleans the key in the same way as setInt, so the raw key still finds its value.
  EXPECT_EQ(prefs.getInt("Bad\xFEkey"), 4);
  ASSERT_FALSE(prefs.flush());
  PrefsStore again(file);
  EXPECT_EQ(again.getString("Title"), prefs.getString("Title"));
  EXPECT_EQ(again.getString("Title").substr(again.getString("Title").size() - 2), "ok");
  EXPECT_EQ(again.getInt("Bad\uFFFDkey"), 4);
}

TEST(PrefsStoreTest, FailedFlushWarnsKeepsTheValuesAndTriesAgain) {
  TempDir dir;
  // A regular file in the folder's place makes the save fail for root as well, which removing
  // permissions would not.
  dir.write("carom", "a file where the folder should be");
  PrefsStore prefs(dir / "carom/prefs.json");
  prefs.setInt("HighScore", 900);
  CaptureStderr();
  auto error = prefs.flush();
  // The second call must report the error again: a failed save leaves the change pending.
  auto again = prefs.flush();
  std::string warning = GetCapturedStderr();
  ASSERT_TRUE(error);
  ASSERT_TRUE(again);
  EXPECT_NE(warning.find(error->text()), std::string::npos) << warning;
  EXPECT_EQ(lineCount(warning), 1) << "the same failure warns once: " << warning;
  EXPECT_EQ(prefs.getInt("HighScore"), 900);

  fs::remove(dir / "carom");
  // No value was set since the failure, so this write comes from the change still pending.
  ASSERT_FALSE(prefs.flush());
  EXPECT_EQ(PrefsStore(dir / "carom/prefs.json").getInt("HighScore"), 900);
}

// A folder, a pipe or a device node named as the prefs file is nobody's damaged preferences: it
// is never moved aside, opened for a wait, or replaced by a file.
TEST(PrefsStoreTest, ANameThatIsNotARegularFileIsLeftAloneAndNothingIsSaved) {
  struct Thing {
    const char* what;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    bool (*make)(const fs::path&);
  };
  const Thing things[] = {
      {"a folder", [](const fs::path& p) { return fs::create_directory(p); }},
      {"a pipe", [](const fs::path& p) { return mkfifo(p.c_str(), 0600) == 0; }},
      // Only root may make a device node; it is a copy of /dev/null's, so nothing real is at stake.
      {"a device", [](const fs::path& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
  };
  for (const auto& t : things) {
    SCOPED_TRACE(t.what);
    TempDir dir;
    auto file = dir / "prefs.json";
    if (!t.make(file)) {
      // Passes only for the device, which may be skipped; failing to make a folder or pipe ends
      // the test.
      ASSERT_STREQ(t.what, "a device") << "cannot make " << t.what;
      continue;  // not root: no device node to test with
    }
    // lstat looks at the name without opening it, so a pipe cannot block here. The same inode and
    // mode afterwards mean the entry was neither replaced nor altered.
    struct stat before {};
    ASSERT_EQ(lstat(file.c_str(), &before), 0);
    CaptureStderr();
    PrefsStore prefs(file);
    prefs.setInt("HighScore", 900);
    auto error = prefs.flush();
    std::string warning = GetCapturedStderr();
    EXPECT_TRUE(error);
    // Loading and the failed flush together give one warning, not one each.
    EXPECT_EQ(lineCount(warning), 1) << warning;
    EXPECT_NE(warning.find("is not a regular file"), std::string::npos) << warning;
    EXPECT_EQ(prefs.getInt("HighScore"), 900);
    struct stat after {};
    ASSERT_EQ(lstat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // symlink_status does not follow links, so even a dangling link under this name would be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "prefs.json.bad")));
  }
}

TEST(PrefsStoreTest, NoPathKeepsTheValuesInMemoryOnly) {
  TempDir dir;
  fs::path here = fs::current_path();
  // Working from an empty folder makes any file written under a relative name show up in the
  // is_empty check.
  fs::current_path(dir.path());
  // Braces are needed: with parentheses this line would declare a function.
  PrefsStore prefs{fs::path()};
  prefs.setInt("HighScore", 900);
  EXPECT_FALSE(prefs.flush());
  EXPECT_EQ(prefs.getInt("HighScore"), 900);
  EXPECT_TRUE(fs::is_empty(dir.path()));
  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow.
  fs::current_path(here);
}
