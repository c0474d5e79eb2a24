/*
 * Checks how DataDir reads and writes text lines and raw bytes in one folder, and where UserPaths
 * puts that folder and the preferences file by default. The file tests work in a temporary folder
 * and compare DataDir's results with bytes written or read without it, so a mistake shared by its
 * reader and writer would still show. Writing calls return an error or nothing, hence the
 * ASSERT_FALSE around successful writes; reading calls return an empty optional on failure and can
 * fill an error slot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "platform/files/DataDir.hpp"
#include "platform/files/UserPaths.hpp"

using platform::DataDir;
using platform::IoError;
namespace fs = std::filesystem;

namespace {

// Opened in binary mode so that line endings arrive untouched. A file that cannot be opened reads
// as an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct LinesCase {
  std::string name;
  std::string bytes;
  std::vector<std::string> lines;
};

// An ending closes a line and does not start another, so "a\nb\n" is two lines and "\n" is one
// empty line. CR followed by LF counts once, LF followed by CR twice. The literals are split after
// the byte-order mark because a following "a" or "b" is a hex digit and would be taken into the
// \xBF escape.
const LinesCase kLinesCases[] = {
    {"LF", "a\nb\n", {"a", "b"}},
    {"CR", "a\rb\r", {"a", "b"}},
    {"CRLF", "a\r\nb\r\n", {"a", "b"}},
    {"mixed endings", "a\r\n\rb\nc\r", {"a", "", "b", "c"}},
    {"LF CR is two endings", "a\n\rb", {"a", "", "b"}},
    {"no final ending", "a\nlast", {"a", "last"}},
    {"byte-order mark",
     "\xEF\xBB\xBF"
     "a\r\nb",
     {"a", "b"}},
    {"byte-order mark only", "\xEF\xBB\xBF", {}},
    {"byte-order mark later is text",
     "a\n\xEF\xBB\xBF"
     "b",
     {"a",
      "\xEF\xBB\xBF"
      "b"}},
    {"empty file", "", {}},
    {"one empty line", "\n", {""}},
    {"blank lines", "\n\r\n\r", {"", "", ""}},
    {"blanks kept", "  x \t\n", {"  x \t"}},
};

}  // namespace

TEST(DataDirTest, ReadLinesSplitsOnEveryEnding) {
  TempDir dir;
  DataDir data(dir.path());
  for (const auto& c : kLinesCases) {
    SCOPED_TRACE(c.name);
    dir.write("lines.txt", c.bytes);
    auto lines = data.readLines("lines.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, c.lines);
  }
}

TEST(DataDirTest, WriteLinesEndsEveryLineAndReadsBack) {
  TempDir dir;
  // Neither folder level exists yet; the first write has to create both.
  DataDir data(dir / "deep/carom");
  std::vector<std::string> lines = {"level 1", "", "stars 3"};
  ASSERT_FALSE(data.writeLines("progress.txt", lines));
  EXPECT_EQ(readFile(data.pathOf("progress.txt")), "level 1\n\nstars 3\n");
  EXPECT_EQ(data.readLines("progress.txt"), lines);
  // An empty list still replaces the old content, leaving a file of no bytes.
  ASSERT_FALSE(data.writeLines("progress.txt", {}));
  EXPECT_EQ(readFile(data.pathOf("progress.txt")), "");
}

TEST(DataDirTest, WriteAllCreatesTheFolderAndReadAllKeepsEveryByte) {
  TempDir dir;
  DataDir data(dir / "a/b/carom");
  EXPECT_FALSE(data.exists("save.bin"));
  // The length is given because the data starts with a zero byte, at which a plain C string would
  // end.
  const std::string bytes("\0\xFF\r\n\x01z", 6);
  ASSERT_FALSE(data.writeAll("save.bin", bytes));
  EXPECT_TRUE(data.exists("save.bin"));
  EXPECT_EQ(data.pathOf("save.bin"), dir / "a/b/carom/save.bin");
  EXPECT_EQ(data.readAll("save.bin"), bytes);
}

TEST(DataDirTest, FailedReadsReportTheError) {
  TempDir dir;
  DataDir data(dir.path());
  fs::create_directory(dir / "folder");
  IoError error;
  EXPECT_FALSE(data.readAll("missing.txt", &error));
  EXPECT_EQ(error.kind, "FileNotFoundException");
  // A folder can be named like a file but not read. It gives a different kind of error from a
  // missing file, and exists counts it as absent.
  EXPECT_FALSE(data.readLines("folder", &error));
  EXPECT_EQ(error.text(), "IOException: Is a directory");
  EXPECT_FALSE(data.exists("folder"));
  EXPECT_FALSE(data.readAll("missing.txt"));  // no error slot is fine too
}

TEST(DataDirTest, CreateFailsUnderARegularFile) {
  TempDir dir;
  dir.write("blocker", "x");
  DataDir data(dir / "blocker/carom");
  // Here true means failure: create returns the error, since a regular file stands where a parent
  // folder is needed.
  EXPECT_TRUE(data.create());
  auto error = data.writeAll("save.txt", "x");
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->text().empty());
  EXPECT_EQ(readFile(dir / "blocker"), "x");
}

namespace {

/// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnv {
 public:
  // A null value removes the variable, while an empty string sets it to empty; the path rules are
  // tested with both. The old value is copied before the change because the pointer from getenv
  // may not outlive it.
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Undone in reverse so that the oldest value wins when one name was set twice: with 0 changed to
  // 1 and then 2, the saved values are 0 and 1, and putting back 1 first and 0 last restores the
  // start.
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

// The data folder's default place, with the prefs file's, follows the XDG rules.
TEST(DataDirTest, UserPathsFollowTheXdgRules) {
  struct Case {
    const char *home, *config, *data;
    fs::path prefsFile, dataDir;
  };
  // An empty or relative XDG value counts as unset and falls back to the home folder. When that is
  // missing, empty or relative too, the result is an empty path.
  const Case cases[] = {
      {"/home/p", nullptr, nullptr, "/home/p/.config/carom/prefs.json", "/home/p/.local/share/carom"},
      {"/home/p", "/cfg", "/dat", "/cfg/carom/prefs.json", "/dat/carom"},
      {"/home/p", "", "", "/home/p/.config/carom/prefs.json", "/home/p/.local/share/carom"},
      {"/home/p", "rel/cfg", "rel/dat", "/home/p/.config/carom/prefs.json", "/home/p/.local/share/carom"},
      // No home folder: nothing goes into the folder the game was started in.
      {nullptr, "/cfg", nullptr, "/cfg/carom/prefs.json", ""},
      {nullptr, nullptr, "/dat", "", "/dat/carom"},
      {nullptr, nullptr, nullptr, "", ""},
      {"", nullptr, nullptr, "", ""},
      {"relative", nullptr, nullptr, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("HOME=") + (c.home ? c.home : "(unset)"));
    // Made anew for each case, so the real environment is back before the next one starts.
    ScopedEnv env;
    env.set("HOME", c.home);
    env.set("XDG_CONFIG_HOME", c.config);
    env.set("XDG_DATA_HOME", c.data);
    EXPECT_EQ(platform::UserPaths::defaultPrefsFile(), c.prefsFile);
    EXPECT_EQ(platform::UserPaths::defaultDataDir(), c.dataDir);
  }
}
