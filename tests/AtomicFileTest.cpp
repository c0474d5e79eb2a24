#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "platform/files/AtomicFile.hpp"

using platform::AtomicFile;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Our temp files are the hidden ones.
std::vector<std::string> tempFiles(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.front() == '.') names.push_back(name);
  }
  return names;
}

/// Runs `body` in a child process and returns its exit code; for what must not touch the test
/// process (dropped privileges, file size limits).
template <class Body>
int inChild(Body body) {
  pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

}  // namespace

TEST(AtomicFileTest, ReplacesTheFileKeepingItsModeAndNoTempFiles) {
  TempDir dir;
  auto file = dir / "save.txt";
  ASSERT_FALSE(AtomicFile::write(file, "first"));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_FALSE(AtomicFile::write(file, std::string("sec\0nd", 6)));
  EXPECT_EQ(readFile(file), std::string("sec\0nd", 6));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(tempFiles(dir.path()).empty());
}

TEST(AtomicFileTest, WritingThroughASymlinkKeepsTheLink) {
  TempDir dir;
  dir.write("real/save.txt", "old");
  fs::create_symlink(dir / "real/save.txt", dir / "link.txt");
  ASSERT_FALSE(AtomicFile::write(dir / "link.txt", "new"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(readFile(dir / "real/save.txt"), "new");
}

TEST(AtomicFileTest, MissingFolderIsAnError) {
  TempDir dir;
  auto error = AtomicFile::write(dir / "nowhere/save.txt", "x");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->text(), "FileNotFoundException: No such file or directory");
}

TEST(AtomicFileTest, RefusedFolderReturnsAnErrorAndKeepsTheOldFile) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
  dir.write("locked/save.txt", "old");
  auto locked = dir / "locked";
  for (auto mode : {fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    fs::perms::none}) {
    fs::permissions(locked, mode);
    // Root ignores folder permissions, so the writer drops to an ordinary user first.
    int code = inChild([&] {
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 3;
      auto error = AtomicFile::write(locked / "save.txt", "new");
      if (!error) return 1;
      return error->kind == "UnauthorizedAccessException" ? 0 : 2;
    });
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(locked / "save.txt"), "old");
    EXPECT_TRUE(tempFiles(locked).empty());
  }
}

TEST(AtomicFileTest, FailedWriteRemovesTheTempFileAndKeepsTheOldFile) {
  TempDir dir;
  auto file = dir / "save.txt";
  ASSERT_FALSE(AtomicFile::write(file, "old"));
  // A file size limit fails the write part way, as a full disk would.
  int code = inChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    auto error = AtomicFile::write(file, std::string(100000, 'n'));
    return error && error->text() == "IOException: File too large" ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readFile(file), "old");
  EXPECT_TRUE(tempFiles(dir.path()).empty());
}

TEST(AtomicFileTest, KilledWriterLeavesTheOldOrTheNewFileWhole) {
  TempDir dir;
  auto file = dir / "save.dat";
  const std::string a(512 << 10, 'a');
  const std::string b((300 << 10) + 12345, 'b');
  ASSERT_FALSE(AtomicFile::write(file, a));
  std::mt19937 random(20240611);
  std::uniform_int_distribution<useconds_t> delay(0, 25000);
  int tornTemps = 0, sawA = 0, sawB = 0;
  for (int round = 0; round < 60; ++round) {
    pid_t child = fork();
    if (child == 0)
      for (bool odd = false;; odd = !odd) AtomicFile::write(file, odd ? a : b);
    usleep(delay(random));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::string now = readFile(file);
    ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    (now == a ? sawA : sawB)++;
    auto temps = tempFiles(dir.path());
    ASSERT_LE(temps.size(), 1u) << "round " << round;
    tornTemps += static_cast<int>(temps.size());
  }
  // Otherwise the kills never landed inside a write and the test proved nothing.
  EXPECT_GT(tornTemps, 0);
  EXPECT_GT(sawA, 0);
  EXPECT_GT(sawB, 0);
  ASSERT_FALSE(AtomicFile::write(file, "done"));
  EXPECT_TRUE(tempFiles(dir.path()).empty());
}

// Files replaced together are renamed in the order given, after all of them are on the disk: a
// kill at any moment leaves each old or new and whole, and never the second newer than the first.
TEST(AtomicFileTest, KilledGroupWriteLeavesEachFileWholeAndNeverTheSecondAhead) {
  TempDir dir;
  auto first = dir / "gamedata.bin", second = dir / "lines.dat";
  auto version = [](long n) { return std::to_string(n) + "\n" + std::string((256 << 10) + n % 1000, 'x'); };
  auto versionOf = [&](const fs::path& file) {
    std::string bytes = readFile(file);
    long n = std::stol(bytes.substr(0, bytes.find('\n')));
    return bytes == version(n) ? n : -1;  // -1: torn
  };
  ASSERT_FALSE(AtomicFile::writeTogether({{first, version(0)}, {second, version(0)}}));
  std::mt19937 random(20241223);
  std::uniform_int_distribution<useconds_t> delay(0, 25000);
  for (int round = 0; round < 60; ++round) {
    long from = versionOf(first) + 1;
    pid_t child = fork();
    if (child == 0)
      for (long n = from;; ++n) AtomicFile::writeTogether({{first, version(n)}, {second, version(n)}});
    usleep(delay(random));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    long one = versionOf(first), two = versionOf(second);
    ASSERT_GE(one, 0) << "round " << round << ": the first file is torn";
    ASSERT_GE(two, 0) << "round " << round << ": the second file is torn";
    // Killed between the renames, the first is one version on; a later round may move it on again.
    ASSERT_GE(one, two) << "round " << round << ": the second file is newer than the first";
  }
  ASSERT_FALSE(AtomicFile::writeTogether({{first, "done"}, {second, "done"}}));
  EXPECT_TRUE(tempFiles(dir.path()).empty());
}

// When one of the files cannot be staged, none is replaced and no temp file is left.
TEST(AtomicFileTest, AGroupWithOneFileItCannotReplaceReplacesNone) {
  TempDir dir;
  dir.write("first.txt", "old");
  fs::create_directory(dir / "second.txt");  // a folder under the name: refused
  auto error = AtomicFile::writeTogether({{dir / "first.txt", "new"}, {dir / "second.txt", "new"}});
  ASSERT_TRUE(error);
  EXPECT_EQ(readFile(dir / "first.txt"), "old");
  EXPECT_TRUE(fs::is_directory(dir / "second.txt"));
  EXPECT_TRUE(tempFiles(dir.path()).empty());
}
