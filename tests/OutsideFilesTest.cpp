// Whatever sits under a name the game reads (a pipe, a folder, a device node, a file of 64 GB
// that takes no disk space) is refused at once with a clear message: no read waits on it, none
// takes memory by the size it claims, and nothing is moved or replaced that is not a regular
// file.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "InChild.hpp"
#include "TempDir.hpp"
#include "platform/files/Assets.hpp"
#include "platform/files/DataDir.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/replay/ReplaySource.hpp"

namespace {

namespace fs = std::filesystem;

constexpr off_t kSparse = off_t{64} << 30;
constexpr int kRefused = 0, kAccepted = 1, kOtherError = 2;

/// Outside an address-sanitized build, a child may not take more than this: a reader that took
/// memory by a file's claimed size fails there instead of taking the machine's.
void boundMemory() {
#if !defined(__SANITIZE_ADDRESS__)
  rlimit limit{std::size_t{2} << 30, std::size_t{2} << 30};
  setrlimit(RLIMIT_AS, &limit);
#endif
}

template <class Error>
int refusal(const std::function<void()>& read, const std::string& expected) {
  try {
    read();
  } catch (const Error& e) {
    return std::string(e.what()).find(expected) != std::string::npos ? kRefused : kOtherError;
  } catch (...) {
    return kOtherError;
  }
  return kAccepted;
}

struct Reader {
  const char* what;
  fs::path file;                      // where the reader looks
  std::function<int()> refusedOrNot;  // kRefused when it refused the file with a clear message
};

std::vector<Reader> readers(const TempDir& dir) {
  auto assets = [&dir] {
    platform::Assets a(dir / "assets");
    a.overrideText("levelballdata", dir / "levels.txt");
    return a;
  };
  return {
      {"a sprite", dir / "assets/sprites/s.svg",
       [=] { return refusal<platform::AssetError>([&] { assets().spritePixels("s"); }, "sprite"); }},
      {"--levels", dir / "levels.txt",
       [=] { return refusal<platform::AssetError>([&] { assets().loadText("levelballdata"); }, "levels.txt"); }},
      {"a replay", dir / "in.replay",
       [&dir] {
         return refusal<platform::ReplayError>([&] { platform::ReplaySource::fromFile(dir / "in.replay"); },
                                               "in.replay");
       }},
      {"a save file", dir / "data/gamedata.bin",
       [&dir] { return platform::DataDir(dir / "data").readAll("gamedata.bin") ? kAccepted : kRefused; }},
  };
}

}  // namespace

TEST(OutsideFiles, APipeOrAFolderIsRefusedAtOnce) {
  TempDir dir;
  fs::create_directories(dir / "assets/sprites");
  fs::create_directories(dir / "data");
  for (const Reader& r : readers(dir)) {
    for (bool pipe : {true, false}) {
      SCOPED_TRACE(std::string(r.what) + (pipe ? " as a pipe" : " as a folder"));
      fs::remove_all(r.file);
      ASSERT_TRUE(pipe ? mkfifo(r.file.c_str(), 0600) == 0 : fs::create_directory(r.file));
      EXPECT_EQ(inChild(r.refusedOrNot, 10), kRefused);
      EXPECT_EQ(pipe ? fs::is_fifo(r.file) : fs::is_directory(r.file), true);
    }
  }
}

TEST(OutsideFiles, AFileOf64GBIsRefusedWithoutReadingIt) {
  TempDir dir;
  fs::create_directories(dir / "assets/sprites");
  fs::create_directories(dir / "data");
  for (const Reader& r : readers(dir)) {
    SCOPED_TRACE(r.what);
    fs::remove_all(r.file);
    dir.write(fs::relative(r.file, dir.path()).string(), "");
    ASSERT_EQ(truncate(r.file.c_str(), kSparse), 0);
    EXPECT_EQ(inChild(
                  [&] {
                    boundMemory();
                    return r.refusedOrNot();
                  },
                  20),
              kRefused);
  }
}

// The lines a reader wants come first; whatever follows them is never read, however large.
TEST(OutsideFiles, WhatFollowsTheLinesWantedIsNeverRead) {
  TempDir dir;
  std::string levels = "header\n";
  for (int i = 1; i <= 2400; ++i) levels += "1;2;3;4;5;6\n";
  dir.write("levels.txt", levels);
  ASSERT_EQ(truncate((dir / "levels.txt").c_str(), kSparse), 0);
  platform::Assets assets(dir / "assets");
  assets.overrideText("levelballdata", dir / "levels.txt");
  EXPECT_EQ(assets.loadText("levelballdata", 2401), levels);
}

TEST(OutsideFiles, ASvgSizeThatIsNoNumberIsAnAssetError) {
  const char* sizes[] = {".", "1.2.3", "..5", "1000000000000000000000000000000000000000"};
  for (const char* size : sizes) {
    SCOPED_TRACE(size);
    TempDir dir;
    dir.write("sprites/s.svg", std::string("<svg width=\"") + size + "\" height=\"20\"></svg>");
    platform::Assets assets(dir.path());
    EXPECT_EQ(refusal<platform::AssetError>([&] { assets.spritePixels("s"); }, "s.svg"), kRefused);
  }
}
